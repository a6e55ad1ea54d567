/*
 * Builds the page for editing an article and connects its widgets with the state object that holds
 * the edited values. Edits and clicks go from the widgets to the state; the state reaches the page
 * through the ArtikelBearbeitenOberflaeche methods, and neuZeichnen copies state values back into
 * the widgets. The page's width decides whether scanning and removing are offered as buttons or as
 * a menu. Closing answers ende_, with true from schliessen and false from zurueck or the
 * destructor.
 */
#include "seiten/artikel_bearbeiten_seite.hpp"

#include <glibmm/main.h>

#include "logik/app_einstellungen.hpp"
#include "logik/ui_uebersetzer.hpp"
#include "seiten/seiten_register.hpp"
#include "utils/ui_texte.hpp"
#include "seiten/artikel_formular_ansicht.hpp"
#include "widgets/dialoge.hpp"
#include "widgets/material_icon.hpp"

namespace korvella {

// The order of the steps matters: the state needs the platform, the buttons and the form need the
// state, and verbinden_ and neuZeichnen dereference widgets created before them.
ArtikelBearbeitenSeite::ArtikelBearbeitenSeite(ArtikelBearbeitenEingaben eingaben)
    : FormularSeite(UiUebersetzer::text("tooltip_zurueck")),
      menue_(materialIcon("more_vert"), UiUebersetzer::text("tooltip_mehr")) {
  get_style_context()->add_class("artikel-bearbeiten-seite");
  set_name("artikel-bearbeiten-seite");
  // The language is read from `eingaben` here because the next statement moves `eingaben` into the
  // state.
  plattform_ = std::make_unique<GtkFotoPlattform>(
      modale(), UiTexte::translate("galerie", eingaben.einstellungen.aktuelleSprache()));
  state_ = std::make_unique<ArtikelBearbeitenState>(
      std::move(eingaben), static_cast<ArtikelBearbeitenOberflaeche&>(*this), *plattform_);
  ArtikelBearbeitenState& s = *state_;

  // The title follows the back arrow instead of standing in the middle.
  appBar().titel().hide();
  titel_.set_text(s.text("artikel_bearbeiten"));
  titel_.get_style_context()->add_class("titel-links");
  titel_.set_ellipsize(Pango::ELLIPSIZE_END);
  titel_.set_xalign(0);
  appBar().vorne(titel_);

  speichern_ = iconKnopf(materialIcon("check_box"), s.text("speichern"));
  speichern_->set_name("speichern");
  speichern_->get_style_context()->add_class("speichern-knopf");

  barcode_ = ArtikelFormularAnsicht::barcodeKnopf(s);
  textScan_ = ArtikelFormularAnsicht::textScanKnopf(s);
  entfernen_ = iconKnopf(materialIcon("delete"), s.text("standardprodukt_entfernen"));
  entfernen_->set_name("standardprodukt-entfernen");
  entfernen_->get_style_context()->add_class("entfernen-knopf");
  // A show_all on a parent skips widgets marked this way, so the visibility set by neuZeichnen is
  // not overridden. The button box and the menu are marked for the same reason.
  entfernen_->set_no_show_all(true);
  knoepfe_.pack_start(*barcode_, Gtk::PACK_SHRINK);
  knoepfe_.pack_start(*textScan_, Gtk::PACK_SHRINK);
  knoepfe_.pack_start(*entfernen_, Gtk::PACK_SHRINK);
  knoepfe_.set_no_show_all(true);

  menue_.set_name("menue");
  menue_.set_no_show_all(true);
  menue_.setGewaehlt([this](const std::string& wert) { menueGewaehlt_(wert); });

  appBar().hinten(*speichern_);
  appBar().hinten(menue_);
  appBar().hinten(knoepfe_);

  // The form gets its starting texts here, before verbinden_ attaches the change handlers, so
  // filling it does not reach the state as edits.
  formular_ = ArtikelFormularAnsicht::formularBauen(s, false);
  koerperSetzen(*formular_);

  verbinden_();
  neuZeichnen();
}

ArtikelBearbeitenSeite::~ArtikelBearbeitenSeite() { ende_.geben(false); }

// Runs the same state methods as the app bar buttons, so both layouts behave alike. The comparison
// is by content, and a value that matches no entry does nothing.
void ArtikelBearbeitenSeite::menueGewaehlt_(const std::string& wert) {
  ArtikelBearbeitenState& s = *state_;
  if (wert == kMenueBarcode) s._scanBarcode();
  if (wert == kMenueText) s._scanText();
  if (wert == kMenueEntfernen) s._standardProduktEntfernenDialog();
}

// Adds the page's own connections to the shared ones. The two scan buttons are left out because
// they were connected when they were created; connecting them here too would start each scan
// twice. The handlers refer to *state_, which therefore must not be replaced while the widgets
// live.
void ArtikelBearbeitenSeite::verbinden_() {
  ArtikelBearbeitenState& s = *state_;
  ArtikelFormular& f = *formular_;
  ArtikelFormularAnsicht::verbinden(f, s);
  f.foto().schliessenKnopf().signal_clicked().connect([&s] { s.fotoSchliessen(); });
  f.foto().signalAngetippt().connect([this] { fotoZeigen_(); });

  entfernen_->signal_clicked().connect([&s] { s._standardProduktEntfernenDialog(); });
  speichern_->signal_clicked().connect([&s] { s._speichern(); });
}

// Brings the widgets in line with the state and the last known width. The text fields are not
// touched here; they got their contents when the form was built.
void ArtikelBearbeitenSeite::neuZeichnen() {
  const ArtikelBearbeitenState& s = *state_;
  ArtikelFormular& f = *formular_;
  ArtikelFormularAnsicht::speichernZeichnen(*speichern_, s);
  // One flag governs both the button and the menu entry, so the removal is offered in both layouts
  // or in neither.
  const bool entfernen = s.standardProduktEntfernenSichtbar();
  entfernen_->set_visible(entfernen);
  // The menu closes before its choice runs, so a message or dialog is not hidden behind it.
  std::vector<MenueZeile> zeilen{{false, kMenueBarcode, s.text("barcode_scannen")},
                                 {false, kMenueText, s.text("text_scannen")}};
  if (entfernen)
    zeilen.push_back({false, kMenueEntfernen, s.text("standardprodukt_entfernen"), "", false, true});
  menue_.setZeilen(zeilen);
  const bool schmal = schmal_.value_or(false);
  knoepfe_.set_visible(!schmal);
  menue_.set_visible(schmal);

  f.kategorie().setWert(s.ausgewaehlteKategorie());
  f.einheit().setWert(ArtikelFormular::einheitWert(s.ausgewaehlteEinheit()));
  const FotoAnzeige foto = s.fotoAnzeige();
  // Without a photo the field gets an empty optional, not an empty text.
  f.foto().setFoto(foto.art == FotoAnzeige::Art::keins ? std::nullopt
                                                       : std::optional<std::string>(foto.quelle));
}

// Redraws only when the width crosses the limit. If the first layout is wide, nothing follows,
// since the constructor already drew that form. At 380 pixels `bisher` is false and `schmal` true,
// so a redraw is queued; a later 390 finds both true and returns.
void ArtikelBearbeitenSeite::on_size_allocate(Gtk::Allocation& allocation) {
  FormularSeite::on_size_allocate(allocation);
  const bool schmal = ArtikelBearbeitenState::menueStattKnoepfe(allocation.get_width());
  // Until the first layout the page shows the buttons.
  const bool bisher = schmal_.value_or(false);
  // Stored before the redraw is queued, because neuZeichnen reads the layout from this field.
  schmal_ = schmal;
  if (bisher == schmal) return;
  // Changing the app bar while GTK lays out the page would lay it out again inside that
  // pass; the next turn of the main loop does it cleanly.
  Glib::signal_idle().connect_once(sigc::mem_fun(*this, &ArtikelBearbeitenSeite::neuZeichnen));
}

void ArtikelBearbeitenSeite::fotoZeigen_() { zeigeFotoGross(modale(), formular_->foto().foto()); }

void ArtikelBearbeitenSeite::zeigeNachricht(const std::string& text) {
  nachrichten().zeigen(text, kNachrichtDauer);
}

// Does nothing once the page is closed. Otherwise the page leaves the stack first and ende_ is
// answered afterwards, so whoever waits for it continues with the page already gone from the
// stack.
void ArtikelBearbeitenSeite::schliessen() {
  if (geschlossen()) return;
  ausDemStapel();
  ende_.geben(true);
}

// Only the title and question come from the caller; the button labels are fetched from the state.
// The result is the dialog's own task, handed on unchanged.
Aufgabe<bool> ArtikelBearbeitenSeite::frageStandardProduktEntfernen(const std::string& titel,
                                                                    const std::string& text) {
  return zeigeBestaetigung(modale(), BestaetigungsDialog{
                                         BestaetigungsDialog::Art::standardProduktEntfernen,
                                         titel, text, state_->text("abbrechen"),
                                         state_->text("loeschen")});
}

// Leaving by the back arrow takes the same two steps as schliessen, but answers false.
void ArtikelBearbeitenSeite::zurueck() {
  ausDemStapel();
  ende_.geben(false);
}

namespace {

// Initialising this constant registers the page for its input type at program start, so pages can
// be created from an ArtikelBearbeitenEingaben value alone. The value is moved into the page, and
// the context is not used.
const bool registriert = seiteRegistrieren<ArtikelBearbeitenEingaben>(
    [](const SeitenKontext&, ArtikelBearbeitenEingaben e) {
      return std::make_unique<ArtikelBearbeitenSeite>(std::move(e));
    });

}  // namespace

}  // namespace korvella
