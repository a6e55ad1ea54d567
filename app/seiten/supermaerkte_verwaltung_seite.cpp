/*
 * Shows the stored supermarkets as a sortable list of cards and opens the dialogs for editing one
 * and for ordering its categories. The page holds only widgets: clicks and drags go to the state
 * object by list position, and the state calls back through the surface interface to redraw or to
 * ask something. Dialogs edit a shared state object in place and answer with a bool. The last
 * lines register the page, so that it can be opened by its call type.
 */
#include "seiten/supermaerkte_verwaltung_seite.hpp"

#include <algorithm>
#include "logik/ui_uebersetzer.hpp"

#include <gtkmm/drawingarea.h>

#include "logik/app_einstellungen.hpp"
#include "logik/listen_bestand.hpp"
#include "seiten/hilfe_dialog.hpp"
#include "utils/color_utils.hpp"
#include "utils/material_icons.hpp"
#include "widgets/farb_raster.hpp"
#include "widgets/farb_stil.hpp"
#include "widgets/dialoge.hpp"
#include "widgets/formular_feld.hpp"
#include "widgets/karte.hpp"
#include "widgets/material_icon.hpp"
#include "widgets/zeichnen.hpp"

namespace korvella {

namespace {

// A round badge of diameter 40 in the supermarket's colour with a white shop icon.
class Plakette : public Gtk::DrawingArea {
 public:
  explicit Plakette(Farbe farbe) : farbe_(farbe) { set_size_request(40, 40); }

 protected:
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override {
    // The centre and radius of 20 fill exactly the 40 × 40 requested in the constructor; change
    // them together.
    cr->arc(20, 20, 20, 0, 2 * G_PI);
    cr->set_source_rgb(farbe_.rotAnteil(), farbe_.gruenAnteil(), farbe_.blauAnteil());
    cr->fill();
    auto layout = create_pango_layout(materialIconText(materialIcon("store")));
    Pango::FontDescription schrift("Material Icons");
    // An absolute size is in device units, not points, so the icon stays 22 high in proportion to
    // the fixed circle whatever the font resolution.
    schrift.set_absolute_size(22 * PANGO_SCALE);
    layout->set_font_description(schrift);
    int b = 0;
    int h = 0;
    layout->get_pixel_size(b, h);
    cr->set_source_rgb(1, 1, 1);
    // Centres the glyph by its measured size: a layout 22 wide starts at x = 20 - 11 = 9. Dividing
    // by 2.0 keeps the half pixel of odd sizes.
    cr->move_to(20 - b / 2.0, 20 - h / 2.0);
    layout->show_in_cairo_context(cr);
    return true;
  }

 private:
  Farbe farbe_;
};

// The chosen colour under the grid: a 24 × 24 swatch with a grey border.
class Muster : public Gtk::DrawingArea {
 public:
  Muster() { set_size_request(24, 24); }
  // Without the queued redraw the swatch would keep showing the old colour until something else
  // repainted it.
  void setFarbe(const std::string& farbe) {
    farbe_ = _hexToColorSafe(farbe);
    queue_draw();
  }

 protected:
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override {
    // The half-pixel inset puts the 1 wide border on whole pixels: the path runs from 0.5 to 23.5,
    // so the stroke covers 0 to 1 and 23 to 24 and stays sharp inside the 24 × 24 area.
    abgerundetesRechteck(cr, 0.5, 0.5, 23, 23, 4);
    cr->set_source_rgb(farbe_.rotAnteil(), farbe_.gruenAnteil(), farbe_.blauAnteil());
    // Keeps the path, which the grey border below strokes again; a plain fill would clear it.
    cr->fill_preserve();
    cr->set_source_rgb(0.62, 0.62, 0.62);
    cr->set_line_width(1);
    cr->stroke();
    return true;
  }

 private:
  Farbe farbe_;
};

}  // namespace

// The order matters: the state comes first because the texts of the bar and the list are read from
// it, then the list, and neuZeichnen() last because it uses both. `kontext.bestand` must not be
// null here.
SupermaerkteVerwaltungSeite::SupermaerkteVerwaltungSeite(const SeitenKontext& kontext)
    : FormularSeite("Zur\u00FCck") {
  ListenBestand& bestand = *kontext.bestand;
  // The setter holds the store by reference and is how the state writes a changed list back, so
  // the store has to outlive this page.
  SupermaerkteVerwaltungState::Eingaben e{
      bestand.supermaerkte(), bestand.kategorien(),
      [&bestand](std::vector<Supermarkt> s) { supermaerkteSetzen(bestand, std::move(s)); },
      kontext.einstellungen};
  get_style_context()->add_class("verwaltung-seite");
  set_name("supermaerkte-verwaltung-seite");
  appBar().get_style_context()->add_class("app-bar-farbig");
  state_ = std::make_unique<SupermaerkteVerwaltungState>(
      std::move(e), static_cast<SupermaerkteVerwaltungOberflaeche&>(*this));
  appBar().setTitel(state_->text("supermaerkte_verwalten_title"));
  hilfe_ = iconKnopf(materialIcon("help_outline"), state_->text("hilfe"));
  hilfe_->set_name("hilfe");
  // Captures the settings, not `kontext`, which may be gone by the time of the click. The language
  // is read on the click, so the help follows a later change.
  hilfe_->signal_clicked().connect([this, &einstellungen = kontext.einstellungen] {
    zeigeHilfe(*this, HilfeSeite::supermaerkte, einstellungen.aktuelleSprache());
  });
  appBar().hinten(*hilfe_);

  flaeche_ = Gtk::make_managed<VerwaltungsListe>(VerwaltungsListe::Texte{
      "supermaerkte-liste", "keine-supermaerkte", "supermarkt-hinzufuegen",
      state_->text("keine_supermaerkte_vorhanden"), state_->text("neuer_supermarkt")});
  liste().signalVerschoben().connect(
      [this](std::size_t alt, std::size_t neu) { state_->verschieben(alt, neu); });
  hinzufuegenKnopf().signal_clicked().connect([this] { state_->_supermarktHinzufuegen(); });
  koerperSetzen(*flaeche_);
  // The first function tells whether supermarkets without a card remain, the second builds the
  // next step of them. With 70 supermarkets, 30 cards and a step of 20, `bis` is 50 and positions
  // 30 to 49 are added; near the end the minimum stops at 70.
  flaeche_->nachladen([this] { return liste().anzahl() < state_->supermaerkte().size(); },
                       [this] {
                         const std::size_t bis = std::min(state_->supermaerkte().size(),
                                                          liste().anzahl() + VerwaltungsListe::kSchritt);
                         for (std::size_t i = liste().anzahl(); i < bis; ++i) karteAnhaengen_(i);
                       });
  neuZeichnen();
}

// Answers whoever waits on ende() even when the page is destroyed without zurueck() having run.
SupermaerkteVerwaltungSeite::~SupermaerkteVerwaltungSeite() { ende_.geben(true); }

// `ende_` is still valid after the page has left the stack, because the wrapper around an opened
// page keeps it alive until the main loop is idle.
void SupermaerkteVerwaltungSeite::zurueck() {
  ausDemStapel();
  ende_.geben(true);
}

void SupermaerkteVerwaltungSeite::neuZeichnen() {
  const auto& liste = state_->supermaerkte();
  // As many cards as were built before, at least the first step; the rest as the user scrolls.
  const std::size_t bis = std::min(liste.size(), std::max(VerwaltungsListe::kSchritt, flaeche_->liste().anzahl()));
  // Empty the list only after `bis` is worked out, since the old card count goes into it. With a
  // step of 20, 45 built cards and 70 supermarkets, 45 are rebuilt and the scrolled part stays
  // filled; with only 10 supermarkets left it is 10.
  flaeche_->liste().leeren();
  for (std::size_t i = 0; i < bis; ++i) karteAnhaengen_(i);
  flaeche_->leerZeigen(liste.empty());
}

// Appends the card for position `i`, which must be below the number of supermarkets. Cards have to
// be appended in ascending order without gaps, because the list's count serves as the next
// position to build.
void SupermaerkteVerwaltungSeite::karteAnhaengen_(std::size_t i) {
  const auto& liste = state_->supermaerkte();
  const Supermarkt& s = liste[i];
  auto* karte = Gtk::make_managed<Karte>(Gtk::ORIENTATION_HORIZONTAL, 12);
  karte->get_style_context()->add_class("verwaltung-karte");
  auto* plakette = Gtk::make_managed<Plakette>(_hexToColorSafe(s.farbe));
  plakette->set_valign(Gtk::ALIGN_CENTER);
  karte->pack_start(*plakette, Gtk::PACK_SHRINK);
  auto* name = Gtk::make_managed<Gtk::Label>(s.name);
  name->set_xalign(0);
  name->set_ellipsize(Pango::ELLIPSIZE_END);
  name->get_style_context()->add_class("karten-titel");
  karte->pack_start(*name, Gtk::PACK_EXPAND_WIDGET);
  auto& griff = ziehGriff();
  auto* sortieren = iconKnopf(materialIcon("sort"), state_->text("reihenfolge_aendern"));
  sortieren->set_name("reihenfolge");
  auto* bearbeiten = iconKnopf(materialIcon("edit"), state_->text("supermarkt_bearbeiten"));
  bearbeiten->set_name("bearbeiten");
  auto* loeschen = iconKnopf(materialIcon("delete"), state_->text("loeschen"));
  loeschen->set_name("loeschen");
  loeschen->get_style_context()->add_class("rot");
  // Worked out once, when the card is built; if the answer changes, the cards must be redrawn to
  // show it.
  loeschen->set_sensitive(state_->loeschenMoeglich());
  karte->pack_start(griff, Gtk::PACK_SHRINK);
  karte->pack_start(*sortieren, Gtk::PACK_SHRINK);
  karte->pack_start(*bearbeiten, Gtk::PACK_SHRINK);
  karte->pack_start(*loeschen, Gtk::PACK_SHRINK);
  // The handlers keep the position, not the supermarket. After a move, an insertion or a removal,
  // old cards would act on the wrong entry, so the list must then be rebuilt through
  // neuZeichnen().
  sortieren->signal_clicked().connect([this, i] { state_->_kategorieReihenfolgeAendern(i); });
  bearbeiten->signal_clicked().connect([this, i] { state_->_supermarktBearbeiten(i); });
  loeschen->signal_clicked().connect([this, i] { state_->_supermarktLoeschen(i); });
  // The handle is packed in the card and also passed on its own, so the list knows which part of
  // the row starts a drag.
  Gtk::ListBoxRow& zeile = flaeche_->liste().anhaengen(*karte, griff);
  // Gives the row itself the supermarket's name for screen readers.
  zeile.get_accessible()->set_name(s.name);
}

Aufgabe<bool> SupermaerkteVerwaltungSeite::zeigeBestaetigung(BestaetigungsDialog d) {
  // The qualification is needed: inside the class the plain name finds this method and hides the
  // free function.
  return korvella::zeigeBestaetigung(modale(), d);
}

// Name and colour are written to `z` while the user edits, not on confirming. After a cancel `z`
// still holds the edits, so the caller must go by the answer. The handlers share ownership of `z`
// and thus keep it alive while the dialog's widgets exist.
Aufgabe<bool> SupermaerkteVerwaltungSeite::zeigeSupermarktDialog(
    std::shared_ptr<SupermarktDialogZustand> z) {
  auto dialog = std::make_shared<OffenerDialog<bool>>(false);
  auto* karte = Gtk::make_managed<DialogKarte>(z->titel);
  karte->set_name("supermarkt-dialog");
  auto* feld = Gtk::make_managed<TextFormularFeld>(z->nameLabel, Gtk::INPUT_PURPOSE_FREE_FORM);
  feld->eingabe().set_name("supermarkt-name");
  feld->eingabe().set_text(z->name);
  feld->eingabe().signal_changed().connect([z, feld] { z->name = feld->eingabe().get_text().raw(); });
  karte->inhalt().pack_start(*feld, Gtk::PACK_SHRINK);
  auto* raster = Gtk::make_managed<FarbRaster>(SupermarktDialogZustand::palette256Farben());
  raster->setGewaehlt(z->farbe);
  karte->inhalt().pack_start(*raster, Gtk::PACK_SHRINK);
  auto* unten = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 8);
  auto* farbText = Gtk::make_managed<Gtk::Label>(z->farbe);
  farbText->set_name("farb-text");
  farbText->get_style_context()->add_class("kleiner-hinweis");
  // Exactly one of these two gets set: the swatch for a new supermarket, the icon for an existing
  // one. The colour handler below tests both for null.
  Muster* muster = nullptr;
  Gtk::Label* palette = nullptr;
  if (z->neu) {
    muster = Gtk::make_managed<Muster>();
    muster->setFarbe(z->farbe);
    unten->pack_start(*muster, Gtk::PACK_SHRINK);
  } else {
    // Editing shows the palette icon in the chosen colour, centred.
    palette = materialIconLabel(materialIcon("palette"), 24);
    eigenerStil(*palette, "color: " + cssFarbe(_hexToColorSafe(z->farbe), 1.0) + ";");
    unten->set_halign(Gtk::ALIGN_CENTER);
    unten->pack_start(*palette, Gtk::PACK_SHRINK);
  }
  unten->pack_start(*farbText, Gtk::PACK_SHRINK);
  karte->inhalt().pack_start(*unten, Gtk::PACK_SHRINK);
  raster->signalGewaehlt().connect([z, muster, palette, farbText](std::string farbe) {
    z->farbe = farbe;
    farbText->set_text(farbe);
    if (muster) muster->setFarbe(farbe);
    if (palette) eigenerStil(*palette, "color: " + cssFarbe(_hexToColorSafe(farbe), 1.0) + ";");
  });
  karte->inhalt().show_all();
  auto& abbrechen = karte->aktion(z->abbrechen);
  abbrechen.set_name("abbrechen");
  auto& ok = karte->aktion(z->bestaetigen);
  ok.set_name("bestaetigen");
  abbrechen.signal_clicked().connect([dialog] { dialog->antworten(false); });
  // Shared by the button and the Enter key in the name field, so both pass the same check.
  auto bestaetigen = [dialog, z] {
    // A blank name: the button does nothing and the dialog stays.
    if (z->bestaetigenMoeglich()) dialog->antworten(true);
  };
  ok.signal_clicked().connect(bestaetigen);
  feld->eingabe().signal_activate().connect(bestaetigen);
  feld->eingabe().grab_focus();
  return OffenerDialog<bool>::zeigen(dialog, modale(), *karte);
}

// Works on the order in `z`; the rows are only a picture of it. As in the supermarket dialog,
// changes stay in `z` after a cancel, and the answer alone tells whether to keep them.
Aufgabe<bool> SupermaerkteVerwaltungSeite::zeigeReihenfolgeDialog(
    std::shared_ptr<ReihenfolgeZustand> z) {
  auto dialog = std::make_shared<OffenerDialog<bool>>(false);
  auto* karte = Gtk::make_managed<DialogKarte>(z->titel);
  karte->set_name("reihenfolge-dialog");
  karte->set_size_request(400, -1);
  auto* rollen = Gtk::make_managed<Gtk::ScrolledWindow>();
  // No sideways scrolling, so the rows keep to the card's width; a long order scrolls vertically
  // instead of making the dialog taller.
  rollen->set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
  rollen->set_size_request(-1, 400);
  auto* liste = Gtk::make_managed<SortierListe>();
  liste->set_name("reihenfolge-liste");
  rollen->add(*liste);
  karte->inhalt().pack_start(*rollen, Gtk::PACK_EXPAND_WIDGET);
  // Rebuilds the rows from `z`. It is copied into the two handlers below, which works because it
  // holds just the shared state and the pointer to the list.
  auto zeichnen = [z, liste] {
    liste->leeren();
    for (const std::string& name : z->reihenfolge()) {
      auto* zeile = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 12);
      zeile->get_style_context()->add_class("reihenfolge-zeile");
      auto& griff = ziehGriff();
      zeile->pack_start(griff, Gtk::PACK_SHRINK);
      // Stored names stay in the order; the lines show them as the list does ("Getränke").
      const std::string anzeige = UiUebersetzer::translateProduct(name);
      auto* text = Gtk::make_managed<Gtk::Label>(anzeige);
      text->set_xalign(0);
      zeile->pack_start(*text, Gtk::PACK_EXPAND_WIDGET);
      liste->anhaengen(*zeile, griff).get_accessible()->set_name(anzeige);
    }
  };
  // Change the order first, then redraw: the next drag reports row positions, and these must match
  // the positions in `z`.
  liste->signalVerschoben().connect([z, zeichnen](std::size_t alt, std::size_t neu) {
    z->verschieben(alt, neu);
    zeichnen();
  });
  zeichnen();
  karte->inhalt().show_all();
  auto& abbrechen = karte->aktion(z->abbrechen);
  abbrechen.set_name("abbrechen");
  auto& standard = karte->aktion(z->standardText);
  standard.set_name("standard");
  auto& speichern = karte->aktion(z->speichern);
  speichern.set_name("speichern");
  abbrechen.signal_clicked().connect([dialog] { dialog->antworten(false); });
  // Resets the order but gives no answer, so the dialog stays open and the user can still cancel
  // or go on sorting.
  standard.signal_clicked().connect([z, zeichnen] {
    z->standard();
    zeichnen();
  });
  speichern.signal_clicked().connect([dialog] { dialog->antworten(true); });
  return OffenerDialog<bool>::zeigen(dialog, modale(), *karte);
}

namespace {
// The initialiser does the registration when the program starts, before any page is opened; the
// constant is only there to make it run. The register is a function-local static, so it exists
// whichever file is initialised first. The call object carries nothing the page uses, so the
// factory passes on only the context.
const bool registriert = seiteRegistrieren<SupermaerkteVerwaltungAufruf>(
    [](const SeitenKontext& k, SupermaerkteVerwaltungAufruf) {
      return std::make_unique<SupermaerkteVerwaltungSeite>(k);
    });
}  // namespace

}  // namespace korvella
