#include "seiten/artikel_bearbeiten_seite.hpp"

#include <glibmm/main.h>

#include "einstellungen.hpp"
#include "utils/ui_uebersetzer.hpp"
#include "utils/ui_texte.hpp"
#include "seiten/artikel_formular_verbinden.hpp"
#include "widgets/formular_dialoge.hpp"
#include "widgets/material_icon.hpp"

namespace korvella {

ArtikelBearbeitenSeite::ArtikelBearbeitenSeite(ArtikelBearbeitenEingaben eingaben)
    : FormularSeite(UiUebersetzer::text("tooltip_zurueck")) {
  get_style_context()->add_class("artikel-bearbeiten-seite");
  set_name("artikel-bearbeiten-seite");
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

  barcode_ = iconKnopf(materialIcon("qr_code_scanner"), s.text("barcode_scannen"));
  barcode_->set_name("barcode-scannen");
  barcode_->get_style_context()->add_class("barcode-knopf");
  textScan_ = iconKnopf(materialIcon("document_scanner"), s.text("text_scannen"));
  textScan_->set_name("text-scannen");
  textScan_->get_style_context()->add_class("text-scan-knopf");
  entfernen_ = iconKnopf(materialIcon("delete"), s.text("standardprodukt_entfernen"));
  entfernen_->set_name("standardprodukt-entfernen");
  entfernen_->get_style_context()->add_class("entfernen-knopf");
  entfernen_->set_no_show_all(true);
  knoepfe_.pack_start(*barcode_, Gtk::PACK_SHRINK);
  knoepfe_.pack_start(*textScan_, Gtk::PACK_SHRINK);
  knoepfe_.pack_start(*entfernen_, Gtk::PACK_SHRINK);
  knoepfe_.set_no_show_all(true);

  menue_.set_name("menue");
  menue_.set_tooltip_text(UiUebersetzer::text("tooltip_mehr"));
  menue_.get_accessible()->set_name(UiUebersetzer::text("tooltip_mehr"));
  menue_.set_relief(Gtk::RELIEF_NONE);
  menue_.get_style_context()->add_class("icon-knopf");
  Gtk::Label* punkte = materialIconLabel(materialIcon("more_vert"));
  punkte->show();
  menue_.add(*punkte);
  menue_.set_no_show_all(true);
  menueBarcode_ = menueEintrag_(s.text("barcode_scannen"), "menue-barcode-scannen");
  menueText_ = menueEintrag_(s.text("text_scannen"), "menue-text-scannen");
  menueEntfernen_ =
      menueEintrag_(s.text("standardprodukt_entfernen"), "menue-standardprodukt-entfernen");
  menueEntfernen_->get_style_context()->add_class("rot");
  menueEntfernen_->set_no_show_all(true);
  menueSpalte_.get_style_context()->add_class("menue-spalte");
  menueSpalte_.show_all();
  popover_.add(menueSpalte_);
  popover_.get_style_context()->add_class("formular-menue");
  popover_.set_position(Gtk::POS_BOTTOM);
  menue_.set_popover(popover_);

  appBar().hinten(*speichern_);
  appBar().hinten(menue_);
  appBar().hinten(knoepfe_);

  ArtikelFormular::Aufbau aufbau;
  aufbau.text = [&s](const std::string& key) { return s.text(key); };
  aufbau.sprachFelder = s.sprachFelder();
  aufbau.autokorrektur = s.autokorrektur();
  formular_ = std::make_unique<ArtikelFormular>(aufbau);
  ArtikelFormular& f = *formular_;
  f.name().eingabe().set_text(s.name());
  for (const auto& [code, feld] : f.sprachNamen()) feld->eingabe().set_text(s.sprachName(code));
  f.bemerkung().eingabe().set_text(s.bemerkung());
  f.anzahl().set_text(s.anzahl());
  f.preis().set_text(s.preis());
  f.menge().set_text(s.menge());
  std::vector<AuswahlFormularFeld::Eintrag> kategorien;
  for (const KategorieEintrag& k : s.kategorieEintraege()) kategorien.push_back({k.wert, k.text});
  f.kategorie().setEintraege(kategorien);
  koerperSetzen(f);

  verbinden_();
  neuZeichnen();
}

ArtikelBearbeitenSeite::~ArtikelBearbeitenSeite() { ende_.geben(false); }

Gtk::Button* ArtikelBearbeitenSeite::menueEintrag_(const std::string& text, const char* name) {
  auto* knopf = Gtk::make_managed<Gtk::Button>();
  auto* beschriftung = Gtk::make_managed<Gtk::Label>(text);
  beschriftung->set_xalign(0);
  knopf->add(*beschriftung);
  beschriftung->show();
  knopf->set_name(name);
  knopf->set_relief(Gtk::RELIEF_NONE);
  knopf->get_style_context()->add_class("menue-eintrag");
  menueSpalte_.pack_start(*knopf, Gtk::PACK_SHRINK);
  return knopf;
}

void ArtikelBearbeitenSeite::verbinden_() {
  ArtikelBearbeitenState& s = *state_;
  ArtikelFormular& f = *formular_;
  formularFelderVerbinden(f, s);
  f.foto().schliessenKnopf().signal_clicked().connect([&s] { s.fotoSchliessen(); });
  f.foto().signalAngetippt().connect([this] { fotoZeigen_(); });

  barcode_->signal_clicked().connect([&s] { s._scanBarcode(); });
  textScan_->signal_clicked().connect([&s] { s._scanText(); });
  entfernen_->signal_clicked().connect([&s] { s._standardProduktEntfernenDialog(); });
  // The menu closes first, so the message or dialog is not hidden behind it.
  menueBarcode_->signal_clicked().connect([this, &s] {
    popover_.popdown();
    s._scanBarcode();
  });
  menueText_->signal_clicked().connect([this, &s] {
    popover_.popdown();
    s._scanText();
  });
  menueEntfernen_->signal_clicked().connect([this, &s] {
    popover_.popdown();
    s._standardProduktEntfernenDialog();
  });
  speichern_->signal_clicked().connect([&s] { s._speichern(); });
}

void ArtikelBearbeitenSeite::neuZeichnen() {
  const ArtikelBearbeitenState& s = *state_;
  ArtikelFormular& f = *formular_;
  const bool aktiv = s.speichernAktiv();
  speichern_->set_sensitive(aktiv);
  if (aktiv) {
    speichern_->get_style_context()->add_class("aktiv");
  } else {
    speichern_->get_style_context()->remove_class("aktiv");
  }
  const bool entfernen = s.standardProduktEntfernenSichtbar();
  entfernen_->set_visible(entfernen);
  menueEntfernen_->set_visible(entfernen);
  const bool schmal = schmal_.value_or(false);
  knoepfe_.set_visible(!schmal);
  menue_.set_visible(schmal);

  f.kategorie().setWert(s.ausgewaehlteKategorie());
  f.einheit().setWert(ArtikelFormular::einheitWert(s.ausgewaehlteEinheit()));
  const FotoAnzeige foto = s.fotoAnzeige();
  f.foto().setFoto(foto.art == FotoAnzeige::Art::keins ? std::nullopt
                                                       : std::optional<std::string>(foto.quelle));
}

void ArtikelBearbeitenSeite::on_size_allocate(Gtk::Allocation& allocation) {
  FormularSeite::on_size_allocate(allocation);
  const bool schmal = ArtikelBearbeitenState::menueStattKnoepfe(allocation.get_width());
  // Until the first layout the page shows the buttons.
  const bool bisher = schmal_.value_or(false);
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

void ArtikelBearbeitenSeite::schliessen() {
  if (geschlossen()) return;
  ausDemStapel();
  ende_.geben(true);
}

Aufgabe<bool> ArtikelBearbeitenSeite::frageStandardProduktEntfernen(const std::string& titel,
                                                                    const std::string& text) {
  return zeigeLoeschenFrage(modale(), titel, text, state_->text("abbrechen"),
                            state_->text("loeschen"));
}

void ArtikelBearbeitenSeite::zurueck() {
  ausDemStapel();
  ende_.geben(false);
}

}  // namespace korvella
