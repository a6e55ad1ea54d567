/*
 * Builds the modal dialogs, the photo source sheet and the full-size photo view, and hands each to
 * the modal layer. Each function creates a shared answer object, builds its widgets, and connects
 * buttons that pass their answer to that object. The dialogs' functions return a task that yields
 * the answer, while the photo view returns nothing. The signal handlers run after the building
 * function has returned, so they capture shared pointers and copies, not references to its
 * arguments.
 */
#include "widgets/dialoge.hpp"

#include <cmath>
#include <functional>
#include <memory>
#include <utility>

#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/grid.h>
#include <gtkmm/label.h>
#include <gtkmm/overlay.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/textview.h>

#include "logik/artikelsuche_state.hpp"
#include "logik/ui_uebersetzer.hpp"
#include "utils/color_utils.hpp"
#include "widgets/foto_bild.hpp"
#include "widgets/material_icon.hpp"
#include "widgets/zeichnen.hpp"

namespace korvella {

namespace {

template <typename T>
using Offen = OffenerDialog<T>;

// The last step of each function here. T is deduced from `offen`, so the type the buttons answer
// with and the type of the returned task cannot drift apart.
template <typename T>
Aufgabe<T> oeffnen(ModalEbene& ebene, ModalArt art, Gtk::Widget& inhalt,
                   const std::shared_ptr<Offen<T>>& offen) {
  return Offen<T>::zeigen(offen, ebene, inhalt, true, art);
}

// The widget name stays the same whatever language the button's text is in, so a style sheet or a
// search through the widgets can rely on it.
Gtk::Button& aktion(DialogKarte& karte, const std::string& text, const char* name,
                    bool rot = false) {
  Gtk::Button& knopf = karte.aktion(text, rot);
  knopf.set_name(name);
  return knopf;
}

// Splits 0xRRGGBB into Cairo's 0 to 1 range: 0x2196F3 gives 33, 150 and 243, each divided by 255.
// Bits above the lowest 24 are ignored.
void quelle(const Cairo::RefPtr<Cairo::Context>& cr, std::uint32_t rgb) {
  cr->set_source_rgb(((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                     (rgb & 0xFF) / 255.0);
}

// A 48 × 48 swatch: the colour with rounded corners; blue border 3 wide when it is the
// article's colour, else grey 1 wide. White gets a grey square so it shows on the light
// dialog; the clear swatch is light grey with a grey cross.
class FarbMuster : public Gtk::DrawingArea {
 public:
  explicit FarbMuster(FarbFeld feld) : feld_(std::move(feld)) { set_size_request(48, 48); }

 protected:
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override {
    const double rand = feld_.ausgewaehlt ? 3.0 : 1.0;
    const double s = 48.0;
    // Cairo centres a stroke on its path, so the path is inset by half the border width. With a
    // border of 3 it runs from 1.5 to 46.5, and the stroke reaches exactly from 0 to 48 without
    // being clipped.
    abgerundetesRechteck(cr, rand / 2, rand / 2, s - rand, s - rand, 8);
    if (feld_.farbe) {
      const Farbe f = _hexToColorSafe(*feld_.farbe);
      cr->set_source_rgb(f.rot() / 255.0, f.gruen() / 255.0, f.blau() / 255.0);
    } else {
      quelle(cr, 0xEEEEEE);
    }
    // Keeps the path for the border below; a plain fill would clear it and leave the stroke
    // nothing to draw.
    cr->fill_preserve();
    quelle(cr, feld_.ausgewaehlt ? 0x2196F3 : 0x9E9E9E);
    cr->set_line_width(rand);
    cr->stroke();
    if (feld_.mitUmriss) {
      quelle(cr, 0xBDBDBD);
      cr->set_line_width(1);
      // Centred in the swatch (14.5 + 19 / 2 = 24). The half-pixel offset lets the 1 wide line
      // cover whole pixels instead of blurring over two.
      cr->rectangle(14.5, 14.5, 19, 19);
      cr->stroke();
    }
    if (!feld_.farbe) {
      quelle(cr, 0x757575);
      cr->set_line_width(2.5);
      cr->set_line_cap(Cairo::LINE_CAP_ROUND);
      // Two separate diagonals in one path, from 17 to 31 and so centred on 24. The second move_to
      // keeps the first diagonal's end from being joined to the start of the other.
      cr->move_to(17, 17);
      cr->line_to(31, 31);
      cr->move_to(31, 17);
      cr->line_to(17, 31);
      cr->stroke();
    }
    return true;
  }

 private:
  FarbFeld feld_;
};

}  // namespace

// The only entry answers true; the answer object is constructed with false.
Aufgabe<bool> zeigeFotoQuellenBlatt(ModalEbene& ebene, const std::string& galerieText) {
  auto offen = std::make_shared<Offen<bool>>(false);
  auto* blatt = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_VERTICAL, 0);
  blatt->get_style_context()->add_class("formular-blatt");
  auto* griff = Gtk::make_managed<Gtk::Box>();
  griff->get_style_context()->add_class("blatt-griff");
  griff->set_halign(Gtk::ALIGN_CENTER);
  blatt->pack_start(*griff, Gtk::PACK_SHRINK);

  auto* galerie = Gtk::make_managed<Gtk::Button>();
  galerie->set_name("foto-quelle-galerie");
  galerie->get_style_context()->add_class("blatt-eintrag");
  galerie->set_relief(Gtk::RELIEF_NONE);
  auto* zeile = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 24);
  zeile->pack_start(*materialIconLabel(materialIcon("photo_library")), Gtk::PACK_SHRINK);
  auto* text = Gtk::make_managed<Gtk::Label>(galerieText);
  text->set_xalign(0);
  zeile->pack_start(*text, Gtk::PACK_EXPAND_WIDGET);
  galerie->add(*zeile);
  galerie->get_accessible()->set_name(galerieText);
  // The handler's copy of `offen` keeps the answer object alive for as long as the button can be
  // clicked.
  galerie->signal_clicked().connect([offen] { offen->antworten(true); });
  blatt->pack_start(*galerie, Gtk::PACK_SHRINK);
  blatt->show_all();
  return oeffnen(ebene, ModalArt::blatt, *blatt, offen);
}

// The card is a managed widget: the container it is put into owns it, so callers must not delete
// it.
DialogKarte* dialogKarte(const std::string& titel) {
  auto* karte = Gtk::make_managed<DialogKarte>(titel);
  karte->get_style_context()->add_class("kit-dialog");
  return karte;
}

// Wraps at words, but breaks inside a word that is too long for the line, so a long name cannot
// widen the dialog. The limit of 52 characters caps the width the label asks for. A null `klasse`
// adds no style class.
Gtk::Label* dialogText(const std::string& text, const char* klasse) {
  auto* l = Gtk::make_managed<Gtk::Label>(text);
  l->set_xalign(0);
  l->set_line_wrap(true);
  l->set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
  l->set_max_width_chars(52);
  if (klasse) l->get_style_context()->add_class(klasse);
  return l;
}

Aufgabe<bool> zeigeBestaetigung(ModalEbene& ebene, const BestaetigungsDialog& d) {
  auto offen = std::make_shared<Offen<bool>>(false);
  DialogKarte* karte = dialogKarte(d.titel);
  karte->get_style_context()->add_class("bestaetigung");
  karte->inhalt().pack_start(*dialogText(d.text), Gtk::PACK_SHRINK);
  aktion(*karte, d.abbrechen, "dialog-abbrechen").signal_clicked().connect([offen] {
    offen->antworten(false);
  });
  aktion(*karte, d.bestaetigen, "dialog-bestaetigen", true).signal_clicked().connect([offen] {
    offen->antworten(true);
  });
  karte->show_all();
  return oeffnen(ebene, ModalArt::dialog, *karte, offen);
}

// Answers with the `wert` of the clicked choice, or nullopt from the cancel button. An empty
// cancel text leaves that button out, and the choices appear in the order given.
Aufgabe<std::optional<std::string>> zeigeFrage(ModalEbene& ebene, const FrageDialog& d) {
  auto offen = std::make_shared<Offen<std::optional<std::string>>>(std::nullopt);
  DialogKarte* karte = dialogKarte(d.titel);
  karte->get_style_context()->add_class("frage");
  if (!d.text.empty()) karte->inhalt().pack_start(*dialogText(d.text), Gtk::PACK_SHRINK);
  if (!d.abbrechen.empty())
    aktion(*karte, d.abbrechen, "dialog-abbrechen").signal_clicked().connect([offen] {
      offen->antworten(std::nullopt);
    });
  for (const FrageWahl& w : d.wahlen) {
    const std::string name = "dialog-" + w.wert;
    // The handler needs its own copy: `w` refers into the caller's dialog data, which need not
    // exist any more when the button is clicked.
    const std::string wert = w.wert;
    aktion(*karte, w.text, name.c_str(), w.rot).signal_clicked().connect([offen, wert] {
      offen->antworten(wert);
    });
  }
  karte->show_all();
  return oeffnen(ebene, ModalArt::dialog, *karte, offen);
}

Aufgabe<std::optional<std::string>> zeigeTextEingabe(ModalEbene& ebene,
                                                     const TextEingabeDialog& d) {
  auto offen = std::make_shared<Offen<std::optional<std::string>>>(std::nullopt);
  DialogKarte* karte = dialogKarte(d.titel);
  karte->get_style_context()->add_class("text-eingabe");
  if (!d.beschriftung.empty()) {
    auto* beschriftung = Gtk::make_managed<Gtk::Label>(d.beschriftung);
    beschriftung->set_xalign(0);
    beschriftung->get_style_context()->add_class("feld-beschriftung");
    karte->inhalt().pack_start(*beschriftung, Gtk::PACK_SHRINK);
  }
  // The text as typed: not trimmed, possibly empty.
  std::function<std::string()> lesen;
  Gtk::Widget* fokus = nullptr;
  // Both branches must set `lesen` and `fokus`, because the code after them uses these without
  // knowing which kind of field was built.
  if (d.mehrzeilig) {
    auto* feld = Gtk::make_managed<Gtk::TextView>();
    feld->set_name("dialog-feld");
    feld->set_wrap_mode(Gtk::WRAP_WORD_CHAR);
    feld->get_buffer()->set_text(d.text);
    // A GTK text view has no placeholder, so here the hint serves only as the accessible name, and
    // only when there is no caption.
    feld->get_accessible()->set_name(d.beschriftung.empty() ? d.hinweis : d.beschriftung);
    auto* rahmen = Gtk::make_managed<Gtk::ScrolledWindow>();
    rahmen->get_style_context()->add_class("mehrzeilig");
    // Lines wrap instead of scrolling sideways; a vertical bar appears once the text outgrows the
    // frame.
    rahmen->set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
    rahmen->set_min_content_height(100);
    rahmen->set_max_content_height(120);
    rahmen->add(*feld);
    karte->inhalt().pack_start(*rahmen, Gtk::PACK_EXPAND_WIDGET);
    // The plain pointer is enough: `lesen` is called only from handlers of widgets on the same
    // card as the field.
    lesen = [feld] { return std::string(feld->get_buffer()->get_text()); };
    fokus = feld;
  } else {
    auto* feld = Gtk::make_managed<Gtk::Entry>();
    feld->set_name("dialog-feld");
    feld->set_text(d.text);
    feld->set_placeholder_text(d.hinweis);
    feld->get_accessible()->set_name(d.beschriftung.empty() ? d.hinweis : d.beschriftung);
    feld->set_activates_default(false);
    karte->inhalt().pack_start(*feld, Gtk::PACK_SHRINK);
    lesen = [feld] { return feld->get_text().raw(); };
    // Enter in the single-line field answers just like the continue button. In the multi-line
    // field Enter inserts a line break, so only the button submits there.
    feld->signal_activate().connect([offen, lesen] { offen->antworten(lesen()); });
    fokus = feld;
  }
  aktion(*karte, d.abbrechen, "dialog-abbrechen").signal_clicked().connect([offen] {
    offen->antworten(std::nullopt);
  });
  // The field is read at the moment of the click, so the answer holds the latest text. An empty
  // field gives an empty string, which callers can tell apart from the nullopt of a cancel.
  aktion(*karte, d.weiter, "dialog-weiter").signal_clicked().connect([offen, lesen] {
    offen->antworten(lesen());
  });
  karte->show_all();
  Aufgabe<std::optional<std::string>> aufgabe = oeffnen(ebene, ModalArt::dialog, *karte, offen);
  // Focus can only be given to a widget that sits inside a window, so this has to follow the
  // opening; the task is held in a variable meanwhile.
  fokus->grab_focus();
  return aufgabe;
}

Aufgabe<std::optional<long long>> zeigeAnzahlAuswahl(ModalEbene& ebene, const std::string& titel,
                                                     const std::string& text,
                                                     const std::string& abbrechen,
                                                     const std::string& hinzufuegen) {
  auto offen = std::make_shared<Offen<std::optional<long long>>>(std::nullopt);
  // Shared by the minus, plus and add handlers, so all of them work on the same number.
  auto zustand = std::make_shared<AnzahlDialogZustand>();
  DialogKarte* karte = dialogKarte(titel);
  auto* beschriftung = Gtk::make_managed<Gtk::Label>(text);
  beschriftung->set_xalign(0);
  beschriftung->get_style_context()->add_class("dialog-text");
  karte->inhalt().pack_start(*beschriftung, Gtk::PACK_SHRINK);

  auto* zeile = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 16);
  zeile->set_halign(Gtk::ALIGN_CENTER);
  zeile->get_style_context()->add_class("anzahl-zeile");
  Gtk::Button* minus = iconKnopf(materialIcon("remove_circle_outline"), UiUebersetzer::text("tooltip_weniger"));
  minus->set_name("anzahl-minus");
  Gtk::Button* plus = iconKnopf(materialIcon("add_circle_outline"), UiUebersetzer::text("tooltip_mehr"));
  plus->set_name("anzahl-plus");
  auto* wert = Gtk::make_managed<Gtk::Label>();
  wert->set_name("anzahl-wert");
  wert->get_style_context()->add_class("anzahl-wert");
  wert->set_width_chars(3);
  zeile->pack_start(*minus, Gtk::PACK_SHRINK);
  zeile->pack_start(*wert, Gtk::PACK_SHRINK);
  zeile->pack_start(*plus, Gtk::PACK_SHRINK);
  karte->inhalt().pack_start(*zeile, Gtk::PACK_SHRINK);

  // Brings the number and both buttons into line with the state, so a button is greyed out when
  // its direction is not available. It has to run after every change. Handlers hold copies of this
  // lambda, but the copies point to the same state and widgets.
  auto zeigen = [zustand, minus, plus, wert] {
    wert->set_text(std::to_string(zustand->wert()));
    minus->set_sensitive(zustand->minusAktiv());
    plus->set_sensitive(zustand->plusAktiv());
  };
  // Fills the label and sets the buttons before the first click; without it the number would start
  // out blank.
  zeigen();
  minus->signal_clicked().connect([zustand, zeigen] {
    zustand->minus();
    zeigen();
  });
  plus->signal_clicked().connect([zustand, zeigen] {
    zustand->plus();
    zeigen();
  });
  aktion(*karte, abbrechen, "dialog-abbrechen").signal_clicked().connect([offen] {
    offen->antworten(std::nullopt);
  });
  aktion(*karte, hinzufuegen, "dialog-hinzufuegen").signal_clicked().connect([offen, zustand] {
    offen->antworten(zustand->wert());
  });
  karte->show_all();
  return oeffnen(ebene, ModalArt::dialog, *karte, offen);
}

// Tells three outcomes apart: a swatch with a colour answers with that colour, the clear swatch
// with `Art::keine`, and the cancel button with a default-constructed `FarbWahl`.
Aufgabe<FarbWahl> zeigeFarbAuswahl(ModalEbene& ebene, const FarbDialog& d) {
  auto offen = std::make_shared<Offen<FarbWahl>>(FarbWahl{});
  DialogKarte* karte = dialogKarte(d.titel);
  karte->get_style_context()->add_class("farb-dialog");
  auto* raster = Gtk::make_managed<Gtk::Grid>();
  raster->set_row_spacing(12);
  raster->set_column_spacing(12);
  raster->set_halign(Gtk::ALIGN_CENTER);
  raster->get_style_context()->add_class("farb-raster");
  int i = 0;
  Gtk::Button* gewaehlt = nullptr;
  Gtk::Button* erster = nullptr;
  for (const FarbFeld& feld : d.felder) {
    auto* knopf = Gtk::make_managed<Gtk::Button>();
    knopf->get_style_context()->add_class("farb-feld");
    if (feld.ausgewaehlt) knopf->get_style_context()->add_class("ausgewaehlt");
    knopf->set_relief(Gtk::RELIEF_NONE);
    const std::string name = feld.farbe ? *feld.farbe : std::string("keine");
    knopf->set_name("farbe-" + name);
    // Named by colour in the interface language, not by its colour text.
    const std::string anzeige = feld.farbe ? UiUebersetzer::farbName(*feld.farbe)
                                           : UiUebersetzer::text("tooltip_farbe_entfernen");
    knopf->set_tooltip_text(anzeige);
    knopf->get_accessible()->set_name(anzeige);
    knopf->add(*Gtk::make_managed<FarbMuster>(feld));
    FarbWahl wahl = feld.farbe ? FarbWahl{FarbWahl::Art::farbe, *feld.farbe}
                               : FarbWahl{FarbWahl::Art::keine, {}};
    knopf->signal_clicked().connect([offen, wahl] { offen->antworten(wahl); });
    // Six swatches to a row, filled in reading order: the eighth (i = 7) lands in column 1 of row
    // 1, both counted from 0.
    raster->attach(*knopf, i % 6, i / 6);
    // If several fields are marked as selected, the first one gets the focus.
    if (feld.ausgewaehlt && gewaehlt == nullptr) gewaehlt = knopf;
    if (erster == nullptr) erster = knopf;
    ++i;
  }
  karte->inhalt().pack_start(*raster, Gtk::PACK_SHRINK);
  aktion(*karte, d.abbrechen, "dialog-abbrechen").signal_clicked().connect([offen] {
    offen->antworten(FarbWahl{});
  });
  karte->show_all();
  auto aufgabe = oeffnen(ebene, ModalArt::dialog, *karte, offen);
  // The keyboard starts on the article's colour, else on the first swatch (the grid is not laid
  // out yet, so its own focus order would not be the reading order).
  if (gewaehlt == nullptr) gewaehlt = erster;
  // Has to follow the opening, since it asks the layer for its topmost modal. With an empty list
  // of fields both pointers stay null and no start focus is set.
  if (Modal* m = ebene.oben(); m != nullptr && gewaehlt != nullptr) m->setStartFokus(*gewaehlt);
  return aufgabe;
}

// In this function `quelle` is the picture's source and hides the drawing helper of the same name.
// The task from `oeffnen` is dropped, so the answer's value reaches no caller.
void zeigeFotoGross(ModalEbene& ebene, const std::optional<std::string>& quelle) {
  auto bild = fotoLaden(quelle);
  auto offen = std::make_shared<Offen<bool>>(false);
  auto* flaeche = Gtk::make_managed<Gtk::Overlay>();
  flaeche->get_style_context()->add_class("foto-gross");
  // Added with or without a picture, so the overlay has its main child in both cases and the icon
  // for an unreadable picture can lie on top of it.
  flaeche->add(*Gtk::make_managed<FotoBetrachter>(bild));
  if (!bild) {
    // Something to see for the tap that opened it: the picture could not be read.
    auto* kaputt = materialIconLabel(materialIcon("broken_image"), 64);
    kaputt->get_style_context()->add_class("foto-kaputt");
    kaputt->set_halign(Gtk::ALIGN_CENTER);
    kaputt->set_valign(Gtk::ALIGN_CENTER);
    kaputt->get_accessible()->set_name(UiUebersetzer::text("foto_nicht_ladbar"));
    flaeche->add_overlay(*kaputt);
  }
  auto* zu = Gtk::make_managed<Gtk::Button>();
  zu->add(*materialIconLabel(materialIcon("close")));
  zu->set_name("foto-gross-schliessen");
  zu->set_tooltip_text(UiUebersetzer::text("tooltip_schliessen"));
  zu->get_accessible()->set_name(UiUebersetzer::text("tooltip_schliessen"));
  zu->set_relief(Gtk::RELIEF_NONE);
  zu->get_style_context()->add_class("foto-schliessen");
  zu->set_halign(Gtk::ALIGN_END);
  zu->set_valign(Gtk::ALIGN_START);
  zu->set_margin_top(12);
  zu->set_margin_end(12);
  zu->signal_clicked().connect([offen] { offen->antworten(true); });
  // Added last, so the close button lies above the viewer and the broken-picture icon and stays
  // clickable.
  flaeche->add_overlay(*zu);
  flaeche->show_all();
  oeffnen(ebene, ModalArt::vollbild, *flaeche, offen);
}

}  // namespace korvella
