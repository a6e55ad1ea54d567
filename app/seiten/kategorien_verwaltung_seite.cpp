/*
 * Shows the categories as a scrolling list of cards and turns clicks and drags into calls on
 * state_, which supplies the categories and texts to draw. The state reaches back through
 * KategorienVerwaltungOberflaeche to redraw, show messages and dialogs, open the category page or
 * pick a file; the answers to these questions travel as an Aufgabe. Changed lists go to the store
 * through two callbacks handed over in the constructor. state_ has to exist before the widgets,
 * whose texts come from it, and flaeche_ before the first neuZeichnen(). Cards know their category
 * only by its index in the list.
 */
#include "seiten/kategorien_verwaltung_seite.hpp"

#include <algorithm>

#include <gtkmm/checkbutton.h>
#include <gtkmm/flowbox.h>

#include "logik/app_einstellungen.hpp"
#include "logik/kategorie_section_daten.hpp"
#include "logik/listen_bestand.hpp"
#include "widgets/plattform_gtk.hpp"
#include "seiten/kategorie_seite.hpp"
#include "seiten/hilfe_dialog.hpp"
#include "utils/material_icons.hpp"
#include "widgets/dialoge.hpp"
#include "widgets/formular_feld.hpp"
#include "widgets/karte.hpp"
#include "widgets/material_icon.hpp"

namespace korvella {

KategorienVerwaltungSeite::KategorienVerwaltungSeite(const SeitenKontext& kontext)
    : FormularSeite("Zur\u00FCck"), kontext_(kontext) {
  // The callbacks below keep this reference, not a copy, so the store has to outlive state_.
  ListenBestand& bestand = *kontext_.bestand;
  KategorienVerwaltungState::Eingaben e{
      bestand.kategorien(),
      [&bestand](std::vector<Kategorie> k) { bestand.setKategorien(std::move(k)); },
      bestand.artikel(),
      [&bestand](std::vector<KorvellanItem> a) {
        // The supermarket is looked up when the items are written, not when the page opens, so
        // they go to the one selected at that moment.
        bestand.setArtikel(bestand.ausgewaehlterSupermarktId(), std::move(a));
      },
      kontext_.einstellungen.aktuelleSprache(), kontext_.einstellungen.mehrsprachig()};
  get_style_context()->add_class("verwaltung-seite");
  set_name("kategorien-verwaltung-seite");
  appBar().get_style_context()->add_class("app-bar-farbig");
  // The base is private, so this cast works only inside the class. flaeche_ is still null here:
  // neuZeichnen() must not be called before it is set further down.
  state_ = std::make_unique<KategorienVerwaltungState>(
      std::move(e), static_cast<KategorienVerwaltungOberflaeche&>(*this));
  KategorienVerwaltungState& s = *state_;
  appBar().setTitel(s.text("kategorien_verwalten"));
  import_ = iconKnopf(materialIcon("download"), s.text("csv_importieren"));
  import_->set_name("importieren");
  export_ = iconKnopf(materialIcon("upload"), s.text("csv_exportieren"));
  export_->set_name("exportieren");
  hilfe_ = iconKnopf(materialIcon("help_outline"), s.text("hilfe"));
  hilfe_->set_name("hilfe");
  // Help needs no category data, so the page opens it itself instead of going through state_.
  hilfe_->signal_clicked().connect([this] {
    zeigeHilfe(*this, HilfeSeite::kategorien, kontext_.einstellungen.aktuelleSprache());
  });
  zusammenfuehren_ = iconKnopf(materialIcon("merge_type"), s.zusammenfuehrenTooltip());
  zusammenfuehren_->set_name("zusammenfuehren");
  // Added from the outer edge inwards.
  appBar().hinten(*zusammenfuehren_);
  appBar().hinten(*hilfe_);
  appBar().hinten(*export_);
  appBar().hinten(*import_);
  import_->signal_clicked().connect([this] { state_->_importCategories(); });
  export_->signal_clicked().connect([this] { state_->_exportCategories(); });
  zusammenfuehren_->signal_clicked().connect([this] { state_->_kategorienZusammenfuehren(); });

  // From here on liste() and hinzufuegenKnopf() can be used; both go through flaeche_, which is
  // why their signals are connected only now.
  flaeche_ = Gtk::make_managed<VerwaltungsListe>(VerwaltungsListe::Texte{
      "kategorien-liste", "keine-kategorien", "kategorie-hinzufuegen",
      s.text("keine_kategorien_vorhanden"), s.text("neue_kategorie")});
  liste().signalVerschoben().connect(
      [this](std::size_t alt, std::size_t neu) { state_->verschieben(alt, neu); });
  hinzufuegenKnopf().signal_clicked().connect([this] { state_->_kategorieHinzufuegen(); });
  koerperSetzen(*flaeche_);
  // The first function tells whether categories are still without a card, the second appends the
  // next batch. With 50 categories, 20 cards and a step of 20 it would add cards 20 to 39, and on
  // the next call 40 to 49.
  flaeche_->nachladen([this] { return liste().anzahl() < state_->kategorien().size(); },
                       [this] {
                         // Fixed before the loop, because the number of cards grows with each one
                         // appended and a limit read again each time would keep moving away.
                         const std::size_t bis = std::min(state_->kategorien().size(),
                                                          liste().anzahl() + VerwaltungsListe::kSchritt);
                         for (std::size_t i = liste().anzahl(); i < bis; ++i) karteAnhaengen_(i);
                       });
  neuZeichnen();
}

// Also answers when the page is destroyed without zurueck(), so that code waiting on ende() is not
// left hanging. After zurueck() this is the second answer to the same ende_.
KategorienVerwaltungSeite::~KategorienVerwaltungSeite() { ende_.geben(true); }

// Rebuilds the cards from the state instead of patching them, which gives each card a fresh index
// after a move, insertion or deletion.
void KategorienVerwaltungSeite::neuZeichnen() {
  const auto& kategorien = state_->kategorien();
  // As many cards as were built before, at least the first step; the rest as the user scrolls.
  const std::size_t bis = std::min(kategorien.size(), std::max(VerwaltungsListe::kSchritt, flaeche_->liste().anzahl()));
  // The limit is taken before the list is emptied, since the old card count is part of it. With a
  // step of 20, 60 cards built and 45 categories left, min(45, max(20, 60)) gives 45 cards.
  flaeche_->liste().leeren();
  for (std::size_t i = 0; i < bis; ++i) karteAnhaengen_(i);
  flaeche_->leerZeigen(kategorien.empty());
}

// Appends the card for category i at the end of the list. Callers go upwards without gaps,
// starting at 0 after emptying or at the current card count, so that card position and category
// index stay the same number. i must be below the number of categories.
void KategorienVerwaltungSeite::karteAnhaengen_(std::size_t i) {
  const auto& kategorien = state_->kategorien();
  const Kategorie& k = kategorien[i];
  auto* karte = Gtk::make_managed<Karte>(Gtk::ORIENTATION_HORIZONTAL, 12);
  karte->get_style_context()->add_class("verwaltung-karte");
  auto& griff = ziehGriff();
  karte->pack_start(griff, Gtk::PACK_SHRINK);
  // The same icon as the category's section on the list.
  auto* icon = materialIconLabel(materialIconSuchen(_getKategorieIcon(k)).value_or(materialIcon("category")), 24);
  icon->set_name("kategorie-icon");
  icon->set_valign(Gtk::ALIGN_CENTER);
  karte->pack_start(*icon, Gtk::PACK_SHRINK);
  auto* texte = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_VERTICAL, 2);
  texte->set_valign(Gtk::ALIGN_CENTER);
  auto* name = Gtk::make_managed<Gtk::Label>(state_->anzeigeName(k));
  name->set_xalign(0);
  // A long name is cut off with dots instead of widening the card and pushing the buttons out.
  name->set_ellipsize(Pango::ELLIPSIZE_END);
  name->get_style_context()->add_class("karten-titel");
  auto* anzahl = Gtk::make_managed<Gtk::Label>(state_->produktZeile(k));
  anzahl->set_xalign(0);
  anzahl->get_style_context()->add_class("karten-untertitel");
  texte->pack_start(*name, Gtk::PACK_SHRINK);
  texte->pack_start(*anzahl, Gtk::PACK_SHRINK);
  karte->pack_start(*texte, Gtk::PACK_EXPAND_WIDGET);
  auto* bearbeiten = iconKnopf(materialIcon("edit"), state_->text("kategorie_bearbeiten"));
  bearbeiten->set_name("bearbeiten");
  auto* loeschen = iconKnopf(materialIcon("delete"), state_->text("loeschen"));
  loeschen->set_name("loeschen");
  loeschen->get_style_context()->add_class("rot");
  karte->pack_start(*bearbeiten, Gtk::PACK_SHRINK);
  karte->pack_start(*loeschen, Gtk::PACK_SHRINK);
  // The handlers keep the index and not k, since a reference into the vector would dangle once the
  // list is replaced. The index is right only until the order changes; then the cards have to be
  // drawn again.
  bearbeiten->signal_clicked().connect([this, i] { state_->_kategorieBearbeiten(i); });
  loeschen->signal_clicked().connect([this, i] { state_->_kategorieLoeschen(i); });
  Gtk::ListBoxRow& zeile = liste().anhaengen(*karte, griff);
  // The row is what takes the focus in the list, so it carries the category's name for screen
  // readers.
  zeile.get_accessible()->set_name(state_->anzeigeName(k));
}

void KategorienVerwaltungSeite::zeigeNachricht(const std::string& text,
                                               std::chrono::milliseconds dauer) {
  nachrichten().zeigen(text, dauer);
}

// Leaves the stack first, so code resumed by the answer no longer finds this page on it. ende_ is
// a member, so the page has to survive ausDemStapel().
void KategorienVerwaltungSeite::zurueck() {
  ausDemStapel();
  ende_.geben(true);
}

// The qualification is needed: inside the class the plain name finds this member, which hides the
// free function.
Aufgabe<bool> KategorienVerwaltungSeite::zeigeBestaetigung(BestaetigungsDialog d) {
  return korvella::zeigeBestaetigung(modale(), d);
}

// Lets the user pick the categories to merge. The task only says whether to go on; the selection
// itself stays in `a`, which the caller shares. A tap changes `a` first, and the dialog is then
// drawn from it, so the widgets hold no selection of their own.
Aufgabe<bool> KategorienVerwaltungSeite::zeigeZusammenfuehrenAuswahl(
    std::shared_ptr<ZusammenfuehrenAuswahl> a) {
  auto dialog = std::make_shared<OffenerDialog<bool>>(false);
  auto* karte = Gtk::make_managed<DialogKarte>(a->titel);
  karte->set_name("zusammenfuehren-auswahl");
  karte->inhalt().pack_start(*dialogText(a->text), Gtk::PACK_SHRINK);
  auto* chips = Gtk::make_managed<Gtk::FlowBox>();
  chips->set_name("auswahl-chips");
  chips->set_selection_mode(Gtk::SELECTION_NONE);
  chips->set_max_children_per_line(20);
  auto* zielTitel = dialogText(a->zielLabel, "feld-titel");
  auto* ziele = Gtk::make_managed<Gtk::FlowBox>();
  ziele->set_name("ziel-chips");
  ziele->set_selection_mode(Gtk::SELECTION_NONE);
  ziele->set_max_children_per_line(20);
  auto* anzahl = dialogText("", "kleiner-hinweis");
  anzahl->set_name("auswahl-anzahl");
  karte->inhalt().pack_start(*chips, Gtk::PACK_SHRINK);
  karte->inhalt().pack_start(*zielTitel, Gtk::PACK_SHRINK);
  karte->inhalt().pack_start(*ziele, Gtk::PACK_SHRINK);
  karte->inhalt().pack_start(*anzahl, Gtk::PACK_SHRINK);
  auto& abbrechen = karte->aktion(a->abbrechen);
  abbrechen.set_name("abbrechen");
  auto& weiter = karte->aktion(a->weiter);
  weiter.set_name("weiter");

  // Both run parallel to a->namen(): the same i means the same category in all three.
  std::vector<Gtk::ToggleButton*> knoepfe;
  std::vector<Gtk::Widget*> haken;
  for (std::size_t i = 0; i < a->namen().size(); ++i) {
    // A Material filter chip: a check mark before the name while it is selected.
    auto* chip = Gtk::make_managed<Gtk::ToggleButton>();
    auto* zeile = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 4);
    auto* h = materialIconLabel(materialIcon("check"), 18);
    h->set_name("chip-haken");
    // Keeps the show_all() below from revealing the check mark on chips that are not selected.
    h->set_no_show_all(true);
    zeile->pack_start(*h, Gtk::PACK_SHRINK);
    zeile->pack_start(*Gtk::make_managed<Gtk::Label>(a->namen()[i]), Gtk::PACK_SHRINK);
    chip->add(*zeile);
    chip->get_accessible()->set_name(a->namen()[i]);
    chip->get_style_context()->add_class("auswahl-chip");
    chips->add(*chip);
    knoepfe.push_back(chip);
    haken.push_back(h);
  }
  // Drawn again from the selection after every tap; `setzt` keeps that from counting as a tap.
  auto setzt = std::make_shared<bool>(false);
  // Copied into each chip's handler. The widget pointers belong to the dialog's card and are good
  // as long as it lives; `&weiter` refers to the button itself, not to the local name, so it
  // outlasts this function.
  auto zeichnen = [a, knoepfe, haken, ziele, anzahl, &weiter, setzt] {
    *setzt = true;
    for (std::size_t i = 0; i < knoepfe.size(); ++i) {
      // GTK has already flipped the tapped chip by itself; this sets it to what the selection
      // says. set_active() emits toggled when it changes a chip, which without `setzt` would run
      // tippen() again.
      knoepfe[i]->set_active(a->ausgewaehlt(i));
      haken[i]->set_visible(a->ausgewaehlt(i));
    }
    *setzt = false;
    for (Gtk::Widget* w : ziele->get_children()) {
      ziele->remove(*w);
      delete w;
    }
    for (std::size_t i : a->inListenReihenfolge()) {
      auto* chip = Gtk::make_managed<Gtk::Label>(a->namen()[i]);
      chip->get_style_context()->add_class("ziel-chip");
      ziele->add(*chip);
    }
    // New GTK 3 widgets start hidden, so the chips just added need this on each redraw.
    ziele->show_all();
    anzahl->set_text(a->anzahlZeile());
    anzahl->set_visible(!a->anzahlZeile().empty());
    weiter.set_sensitive(a->weiterAktiv());
  };
  for (std::size_t i = 0; i < knoepfe.size(); ++i) {
    knoepfe[i]->signal_toggled().connect([a, i, zeichnen, setzt] {
      if (*setzt) return;
      a->tippen(i);
      zeichnen();
    });
  }
  // Has to come before zeichnen(), which hides the count line while it is empty; the other way
  // round show_all() would bring it back.
  karte->inhalt().show_all();
  zeichnen();
  abbrechen.signal_clicked().connect([dialog] { dialog->antworten(false); });
  // Asks the selection again at the click instead of relying on the button being greyed out.
  weiter.signal_clicked().connect([dialog, a] {
    if (a->weiterAktiv()) dialog->antworten(true);
  });
  return OffenerDialog<bool>::zeigen(dialog, modale(), *karte);
}

// Asks for the merged category's name and the state of the check box. Cancelling gives nullopt, so
// the caller can tell it from a confirmed name.
Aufgabe<std::optional<ZusammenfuehrenEingabe>> KategorienVerwaltungSeite::zeigeZusammenfuehrenName(
    ZusammenfuehrenNameDialog d) {
  using Ergebnis = std::optional<ZusammenfuehrenEingabe>;
  auto dialog = std::make_shared<OffenerDialog<Ergebnis>>(std::nullopt);
  auto* karte = Gtk::make_managed<DialogKarte>(d.titel);
  karte->set_name("zusammenfuehren-name");
  karte->inhalt().pack_start(*dialogText(d.text), Gtk::PACK_SHRINK);
  auto* feld = Gtk::make_managed<TextFormularFeld>(d.nameLabel, Gtk::INPUT_PURPOSE_FREE_FORM);
  feld->eingabe().set_name("neuer-name");
  feld->eingabe().set_text(d.name);
  karte->inhalt().pack_start(*feld, Gtk::PACK_SHRINK);
  karte->inhalt().pack_start(*dialogText(d.hinweis, "kleiner-hinweis"), Gtk::PACK_SHRINK);
  auto* haken = Gtk::make_managed<Gtk::CheckButton>();
  haken->set_name("urspruengliche-loeschen");
  auto* texte = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_VERTICAL, 2);
  texte->pack_start(*dialogText(d.haekchenTitel, "haken-titel"), Gtk::PACK_SHRINK);
  texte->pack_start(*dialogText(d.haekchenUntertitel, "haken-untertitel"), Gtk::PACK_SHRINK);
  haken->add(*texte);
  haken->get_style_context()->add_class("haken-zeile");
  haken->get_accessible()->set_name(d.haekchenTitel);
  // Ticked from the start; the answer carries whatever the user leaves it at.
  haken->set_active(true);
  karte->inhalt().pack_start(*haken, Gtk::PACK_SHRINK);
  karte->inhalt().show_all();
  auto& abbrechen = karte->aktion(d.abbrechen);
  abbrechen.set_name("abbrechen");
  auto& ok = karte->aktion(d.zusammenfuehren);
  ok.set_name("zusammenfuehren-ok");
  abbrechen.signal_clicked().connect([dialog] { dialog->antworten(std::nullopt); });
  // Shared by the button and the Enter key in the name field, so the blank check holds for both.
  auto bestaetigen = [dialog, feld, haken] {
    const std::string name = feld->eingabe().get_text().raw();
    // A blank name: the button does nothing.
    if (name.find_first_not_of(" \t\r\n") == std::string::npos) return;
    // The name is passed on untrimmed: "  " is stopped above and the dialog stays open, while "
    // Obst " arrives with its spaces.
    dialog->antworten(ZusammenfuehrenEingabe{name, haken->get_active()});
  };
  ok.signal_clicked().connect(bestaetigen);
  feld->eingabe().signal_activate().connect(bestaetigen);
  feld->eingabe().grab_focus();
  return OffenerDialog<Ergebnis>::zeigen(dialog, modale(), *karte);
}

// Offers three ways on from the import: cancel, replace or add. The dialog starts out with
// abbrechen, the same answer the cancel button gives.
Aufgabe<ImportWahl> KategorienVerwaltungSeite::zeigeImportOption(ImportOptionDialog d) {
  auto dialog = std::make_shared<OffenerDialog<ImportWahl>>(ImportWahl::abbrechen);
  auto* karte = Gtk::make_managed<DialogKarte>(d.titel);
  karte->set_name("import-option");
  karte->inhalt().pack_start(*dialogText(d.text), Gtk::PACK_SHRINK);
  karte->inhalt().show_all();
  auto& abbrechen = karte->aktion(d.abbrechen);
  abbrechen.set_name("abbrechen");
  auto& ersetzen = karte->aktion(d.ersetzen);
  ersetzen.set_name("alle-ersetzen");
  auto& hinzufuegen = karte->aktion(d.hinzufuegen);
  hinzufuegen.set_name("hinzufuegen");
  abbrechen.signal_clicked().connect([dialog] { dialog->antworten(ImportWahl::abbrechen); });
  ersetzen.signal_clicked().connect([dialog] { dialog->antworten(ImportWahl::ersetzen); });
  hinzufuegen.signal_clicked().connect([dialog] { dialog->antworten(ImportWahl::hinzufuegen); });
  return OffenerDialog<ImportWahl>::zeigen(dialog, modale(), *karte);
}

// Finishes only when the opened page's task has, so a caller that awaits it carries on after the
// editing. `aufruf` is taken by value and so lives in the coroutine, not with the caller.
Aufgabe<void> KategorienVerwaltungSeite::oeffneKategorieSeite(KategorieSeiteAufruf aufruf) {
  auto seite = korvella::oeffneSeite(kontext_, std::move(aufruf));
  co_await seite;
}

Aufgabe<std::optional<std::filesystem::path>> KategorienVerwaltungSeite::dateiZumSpeichern(
    std::string titel, std::string vorschlag, std::string endung) {
  return PlattformGtk::dateiSpeichern(std::move(titel), std::move(vorschlag),
                                      engine::DateiFilter{"CSV", {endung}, {}});
}

// Unlike dateiZumSpeichern(), which is handed its title, this one takes it from the state's texts.
Aufgabe<std::optional<std::filesystem::path>> KategorienVerwaltungSeite::dateiZumOeffnen(
    std::string endung) {
  return PlattformGtk::dateiOeffnen(state_->text("kategorien_importieren"),
                                    {engine::DateiFilter{"CSV", {endung}, {}}});
}

namespace {
// Runs during static initialisation, before main() uses the register, and only if this object file
// is linked in. The call object carries nothing the page needs; its type alone selects this
// factory.
const bool registriert = seiteRegistrieren<KategorienVerwaltungAufruf>(
    [](const SeitenKontext& k, KategorienVerwaltungAufruf) {
      return std::make_unique<KategorienVerwaltungSeite>(k);
    });
}  // namespace

}  // namespace korvella
