// The dialogs, the quantity sheet and the full-screen picture of the shopping-list page: each
// draws what the state computed and answers through the Antwort the state awaits.

#include <gdk/gdkkeysyms.h>
#include <gtkmm/checkbutton.h>
#include <glibmm/main.h>
#include <gtkmm/listbox.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/separator.h>
#include <gtkmm/switch.h>
#include <gtkmm/togglebutton.h>
#include <gtkmm/window.h>

#include "seiten/korvella_page.hpp"
#include "seiten/seiten_register.hpp"
#include "utils/material_icons.hpp"
#include "logik/ui_uebersetzer.hpp"
#include "widgets/dialoge.hpp"
#include "widgets/farb_stil.hpp"
#include "widgets/material_icon.hpp"
#include "widgets/seiten_stapel.hpp"

namespace korvella {

namespace {

// A round swatch-like circle in a colour, for the move dialog.
Gtk::Widget* farbKreis(Farbe farbe, int groesse) {
  // An empty box has no size of its own, so the size request sets its width and height. Vertical
  // centring keeps a taller row from stretching it into an oval.
  auto* kreis = Gtk::make_managed<Gtk::Box>();
  kreis->set_size_request(groesse, groesse);
  kreis->set_valign(Gtk::ALIGN_CENTER);
  kreis->get_style_context()->add_class("farb-kreis");
  // Half the side as radius turns the square into a circle: a size of 24 gets a radius of 12px.
  eigenerStil(*kreis, "background-color: " + cssFarbe(farbe) + "; border-radius: " +
                          std::to_string(groesse / 2) + "px;");
  return kreis;
}

// Shortens the calls below; a null class leaves the choice of style to dialogText.
Gtk::Label* textLabel(const std::string& text, const char* klasse = nullptr) {
  return dialogText(text, klasse);
}

}  // namespace

// Opens a sheet that returns no answer and hands back its Modal, so the caller can close it or set
// its start focus. The reference serves only while the sheet is open.
Modal& KorvellaPage::blattOeffnen_(ModalArt art, Gtk::Widget& inhalt) {
  // The close callback has to exist before oeffnen returns the Modal it closes. Both share this
  // cell, which is null until the assignment below, so the callback must not run while oeffnen is
  // still working.
  auto modal = std::make_shared<Modal*>(nullptr);
  *modal = &modale_.oeffnen(art, inhalt, [this, modal] { modale_.schliessen(**modal); });
  return **modal;
}

// ---- Move -----------------------------------------------------------------------------------

Aufgabe<std::optional<std::string>> KorvellaPage::zeigeVerschiebenDialog(VerschiebenDialog d) {
  // The order here is fixed: build the card, open it, then connect the buttons, because the
  // function that delivers the answer comes from dialogOeffnen.
  auto* karte = dialogKarte(d.titel);
  karte->get_style_context()->add_class("verschieben-dialog");
  auto* icon = materialIconLabel(materialIcon("drive_file_move"), 24);
  icon->get_style_context()->add_class("dialog-icon-blau");
  karte->kopf().pack_start(*icon, Gtk::PACK_SHRINK);
  // pack_start places the icon behind what the head already holds; moving it to position 0 puts it
  // in front of the title.
  karte->kopf().reorder_child(*icon, 0);
  // The card showed its head when it was built; what joins it later must be shown too.
  icon->show();
  karte->inhalt().pack_start(*textLabel(d.anzahlZeile, "dialog-text"), Gtk::PACK_SHRINK);
  // A plain column of buttons, one focus stop per supermarket: rows of a list box would take
  // the focus themselves and leave the keys to a row activation nobody listens to.
  auto* liste = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_VERTICAL, 0);
  liste->get_style_context()->add_class("ziel-liste");
  // Collected in the order of d.ziele, so that the second loop can pair each button with its
  // supermarket once the dialog is open.
  std::vector<Gtk::Button*> knoepfe;
  for (const auto& ziel : d.ziele) {
    auto* knopf = Gtk::make_managed<Gtk::Button>();
    knopf->set_relief(Gtk::RELIEF_NONE);
    knopf->get_style_context()->add_class("ziel-zeile");
    auto* box = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 16);
    box->pack_start(*farbKreis(ziel.farbe, 24), Gtk::PACK_SHRINK);
    box->pack_start(*textLabel(ziel.name), Gtk::PACK_EXPAND_WIDGET);
    knopf->add(*box);
    // The button holds a box instead of a plain label, so a screen reader is given the
    // supermarket's name explicitly.
    knopf->get_accessible()->set_name(ziel.name);
    liste->pack_start(*knopf, Gtk::PACK_SHRINK);
    knoepfe.push_back(knopf);
  }
  karte->inhalt().pack_start(*liste, Gtk::PACK_SHRINK);
  karte->inhalt().show_all();
  auto& abbrechen = karte->aktion(d.abbrechen);
  // The pair holds the task the caller awaits and the function that completes it. Cancel answers
  // nullopt, a supermarket button answers its id.
  auto offen = dialogOeffnen<std::optional<std::string>>(modale_, ModalArt::dialog, *karte, std::nullopt);
  auto aufgabe = std::move(offen.first);
  auto beenden = offen.second;
  abbrechen.signal_clicked().connect([beenden] { beenden(std::nullopt); });
  std::size_t i = 0;
  for (Gtk::Button* knopf : knoepfe) {
    // Copied because d is gone once this function returns, long before a button is pressed. The
    // index relies on one button per target: the third button takes the id of d.ziele[2].
    const std::string id = d.ziele[i++].id;
    knopf->signal_clicked().connect([beenden, id] { beenden(id); });
    // Enter and space choose this supermarket, before the dialog takes Enter for its main
    // action and before anything around it takes space.
    knopf->signal_key_press_event().connect(
        [knopf](GdkEventKey* e) {
          // Any other key returns false and goes on to its usual handling, so Tab and Escape still
          // work. Modifiers are not looked at.
          if (e->keyval != GDK_KEY_Return && e->keyval != GDK_KEY_KP_Enter &&
              e->keyval != GDK_KEY_ISO_Enter && e->keyval != GDK_KEY_space &&
              e->keyval != GDK_KEY_KP_Space)
            return false;
          // Emitting clicked sends the keyboard through the same handler as the pointer; returning
          // true then stops the key from being handled a second time.
          knopf->clicked();
          return true;
        },
        false);
  }
  return aufgabe;
}

// ---- Confirmation, delete all, text input ---------------------------------------------------

Aufgabe<bool> KorvellaPage::zeigeBestaetigung(BestaetigungsDialog d) {
  // The qualification is needed: inside the class the plain name finds this method, which hides
  // the free function of the same name.
  return korvella::zeigeBestaetigung(modale_, d);
}

// The answer has three values: nullopt for cancelled, false for delete with the box unticked, true
// for delete with it ticked. Callers must test for a value before reading the bool, since an
// optional holding false still counts as set.
Aufgabe<std::optional<bool>> KorvellaPage::zeigeAlleLoeschenDialog(AlleLoeschenDialog d) {
  auto* karte = dialogKarte(d.titel);
  karte->get_style_context()->add_class("alle-loeschen");
  karte->inhalt().pack_start(*textLabel(d.text, "dialog-text"), Gtk::PACK_SHRINK);
  auto* haken = Gtk::make_managed<Gtk::CheckButton>();
  auto* texte = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_VERTICAL, 2);
  texte->pack_start(*textLabel(d.haekchenTitel, "haken-titel"), Gtk::PACK_SHRINK);
  texte->pack_start(*textLabel(d.haekchenUntertitel, "haken-untertitel"), Gtk::PACK_SHRINK);
  haken->add(*texte);
  haken->get_style_context()->add_class("haken-zeile");
  haken->get_accessible()->set_name(d.haekchenTitel);
  // Starts unticked, so the extra choice is made only by a deliberate tick.
  haken->set_active(false);
  karte->inhalt().pack_start(*haken, Gtk::PACK_SHRINK);
  karte->inhalt().show_all();
  auto& nein = karte->aktion(d.abbrechen);
  auto& ja = karte->aktion(d.loeschen, true);
  auto offen = dialogOeffnen<std::optional<bool>>(modale_, ModalArt::dialog, *karte, std::nullopt);
  auto aufgabe = std::move(offen.first);
  auto beenden = offen.second;
  nein.signal_clicked().connect([beenden] { beenden(std::nullopt); });
  // The tick is read when the button is pressed, not when the handler is connected, so the last
  // state counts.
  ja.signal_clicked().connect([beenden, haken] { beenden(haken->get_active()); });
  return aufgabe;
}

Aufgabe<std::optional<std::string>> KorvellaPage::zeigeTextEingabe(TextEingabeDialog d) {
  // Qualified for the same reason as in zeigeBestaetigung.
  return korvella::zeigeTextEingabe(modale_, d);
}

// ---- Colour ---------------------------------------------------------------------------------

Aufgabe<FarbWahl> KorvellaPage::zeigeFarbDialog(FarbDialog d) {
  return korvella::zeigeFarbAuswahl(modale_, d);
}

// ---- Language -------------------------------------------------------------------------------

namespace {

// One option row (_languageOption): flag, the label, a check circle when selected.
Gtk::Button* sprachOption(const SprachOption& o) {
  // A toggle, so a screen reader hears which language is chosen. Every tap redraws the
  // options from the dialog's state, so the toggle's own flip never lasts.
  auto* knopf = Gtk::make_managed<Gtk::ToggleButton>();
  // Must come before the caller connects to clicked: GTK 3 emits clicked from set_active too, and
  // a connected handler would take the preset for a tap and redraw without end.
  knopf->set_active(o.ausgewaehlt);
  knopf->set_relief(Gtk::RELIEF_NONE);
  knopf->get_style_context()->add_class("sprach-option");
  if (o.ausgewaehlt) knopf->get_style_context()->add_class("ausgewaehlt");
  auto* box = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 16);
  auto* flagge = Gtk::make_managed<Gtk::Label>(o.flagge);
  flagge->get_style_context()->add_class("sprach-flagge");
  box->pack_start(*flagge, Gtk::PACK_SHRINK);
  auto* text = Gtk::make_managed<Gtk::Label>(o.text);
  text->set_xalign(0);
  text->get_style_context()->add_class("sprach-text");
  box->pack_start(*text, Gtk::PACK_EXPAND_WIDGET);
  if (o.ausgewaehlt) {
    auto* haken = materialIconLabel(materialIcon("check_circle"), 24);
    haken->get_style_context()->add_class("sprach-haken");
    box->pack_end(*haken, Gtk::PACK_SHRINK);
  }
  knopf->add(*box);
  knopf->get_accessible()->set_name(o.text);
  return knopf;
}

// A switch row with title and subtitle.
Gtk::Box* schalterZeile(const std::string& titel, const std::string& untertitel, bool an,
                        Gtk::Switch*& schalter) {
  // The switch goes back to the caller through the reference parameter, because the returned row
  // gives no direct access to it.
  auto* zeile = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 16);
  zeile->get_style_context()->add_class("schalter-zeile");
  auto* texte = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_VERTICAL, 2);
  texte->pack_start(*textLabel(titel, "schalter-titel"), Gtk::PACK_SHRINK);
  // Without a subtitle no second label is made, so the title stays centred instead of sitting
  // above an empty line.
  if (!untertitel.empty())
    texte->pack_start(*textLabel(untertitel, "schalter-untertitel"), Gtk::PACK_SHRINK);
  zeile->pack_start(*texte, Gtk::PACK_EXPAND_WIDGET);
  schalter = Gtk::make_managed<Gtk::Switch>();
  // Set before any caller listens to the property, so drawing the row never counts as a change by
  // the user.
  schalter->set_active(an);
  schalter->set_valign(Gtk::ALIGN_CENTER);
  schalter->get_accessible()->set_name(titel);
  zeile->pack_end(*schalter, Gtk::PACK_SHRINK);
  return zeile;
}

}  // namespace

// The card opens with an empty body, which the drawing function below fills from zustand. Taps
// change zustand first and then ask for a redraw. The answer carries only the language; the values
// of both switches stay in the shared zustand.
Aufgabe<std::optional<std::string>> KorvellaPage::zeigeSprachDialog(
    std::shared_ptr<SprachDialogZustand> zustand) {
  auto* karte = dialogKarte(zustand->titel());
  karte->get_style_context()->add_class("sprach-dialog");
  auto& abbrechen = karte->aktion(zustand->abbrechenText());
  auto& speichern = karte->aktion(zustand->speichernText());
  auto offen = dialogOeffnen<std::optional<std::string>>(modale_, ModalArt::dialog, *karte, std::nullopt);
  auto aufgabe = std::move(offen.first);
  auto beenden = offen.second;
  abbrechen.signal_clicked().connect([beenden] { beenden(std::nullopt); });
  speichern.signal_clicked().connect([beenden, zustand] { beenden(zustand->sprache()); });
  // Fetched right after opening, while the dialog just opened is still the topmost one.
  Modal* modal = modale_.oben();

  // Drawn again from the dialog's state after every tap; every text follows its language.
  auto zeichnen = std::make_shared<std::function<void()>>();
  // Shared with the drawing function: while it is true, the function only builds the widgets to be
  // measured and leaves the focus alone.
  auto messen = std::make_shared<bool>(false);
  *zeichnen = [karte, zustand, &abbrechen, &speichern, modal, messen,
               weak = std::weak_ptr(zeichnen)] {
    // The function holds itself only through a weak pointer. A strong one would be a cycle that
    // keeps it, and the state it captured, alive for good.
    Gtk::Widget* gewaehlt = nullptr;
    karte->titel().set_text(zustand->titel());
    abbrechen.set_label(zustand->abbrechenText());
    speichern.set_label(zustand->speichernText());
    auto& inhalt = karte->inhalt();
    // get_children returns its own vector, so removing widgets does not disturb the loop. The
    // removed widgets are managed and go away with their handlers.
    for (Gtk::Widget* w : inhalt.get_children()) inhalt.remove(*w);
    auto neuZeichnen = [weak] {
      // After the handler returns: the button that was tapped is removed by the redraw.
      Glib::signal_idle().connect_once([weak] {
        // If the dialog closed before the idle call ran, the lock fails and nothing is drawn on a
        // card that is gone. Otherwise z keeps the function alive while it runs.
        if (auto z = weak.lock()) (*z)();
      });
    };
    auto* optionen = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_VERTICAL, 0);
    for (const auto& o : zustand->optionen()) {
      auto* knopf = sprachOption(o);
      if (o.ausgewaehlt) gewaehlt = knopf;
      if (o.antippbar) {
        // The handler outlives the loop variable, so it keeps its own copy of the code.
        const std::string code = o.code;
        knopf->signal_clicked().connect([zustand, code, neuZeichnen] {
          zustand->waehle(code);
          neuZeichnen();
        });
      } else {
        knopf->set_sensitive(false);
        knopf->get_style_context()->add_class("fest");
      }
      optionen->pack_start(*knopf, Gtk::PACK_SHRINK);
    }
    inhalt.pack_start(*optionen, Gtk::PACK_SHRINK);
    inhalt.pack_start(*Gtk::make_managed<Gtk::Separator>(), Gtk::PACK_SHRINK);
    Gtk::Switch* mehrsprachig = nullptr;
    inhalt.pack_start(*schalterZeile(zustand->mehrsprachigTitel(), zustand->mehrsprachigUntertitel(),
                                     zustand->mehrsprachig(), mehrsprachig),
                      Gtk::PACK_SHRINK);
    // Listening to the property catches every way to move the switch: click, drag or key. The
    // whole body is redrawn, because options and texts are derived from this setting.
    mehrsprachig->property_active().signal_changed().connect([zustand, mehrsprachig, neuZeichnen] {
      zustand->setMehrsprachig(mehrsprachig->get_active());
      neuZeichnen();
    });
    // Asked again on each draw, so this row can come and go as the settings above it change.
    if (zustand->toggleSchalterSichtbar()) {
      inhalt.pack_start(*Gtk::make_managed<Gtk::Separator>(), Gtk::PACK_SHRINK);
      Gtk::Switch* sichtbar = nullptr;
      inhalt.pack_start(*schalterZeile(zustand->toggleTitel(), "", zustand->spracheToggleSichtbar(),
                                       sichtbar),
                        Gtk::PACK_SHRINK);
      // Only stores the value; no redraw follows, as the switch already shows its new position.
      sichtbar->property_active().signal_changed().connect([zustand, sichtbar] {
        zustand->setSpracheToggleSichtbar(sichtbar->get_active());
      });
    }
    inhalt.show_all();
    // Measuring stops before the mark below is set, so the first real draw still counts as the
    // first.
    if (*messen) return;
    // The keyboard starts on the chosen language, and comes back to it when a redraw took
    // away the widget it was on.
    auto* fenster = dynamic_cast<Gtk::Window*>(karte->get_toplevel());
    // Without a window around the card the cast gives null, which is treated like a missing focus.
    Gtk::Widget* fokus = fenster ? fenster->get_focus() : nullptr;
    // The mark is only tested for being set; the card's own pointer serves as a handy value that
    // is not null.
    const bool ersterAufruf = !karte->get_data("korvella-gezeichnet");
    karte->set_data("korvella-gezeichnet", karte);
    // Tapping an option removes the focused button, which leaves the window without focus, so it
    // moves to the newly chosen option. A focus still inside the card, such as on the save button,
    // stays where it is.
    if (modal != nullptr && gewaehlt != nullptr &&
        (ersterAufruf || fokus == nullptr || !fokus->is_ancestor(*karte)))
      modal->setStartFokus(*gewaehlt);
  };
  // The card is as wide as its widest language from the start: picking another one changes
  // every text, and the buttons must not move away from the pointer meanwhile.
  {
    // Measuring overwrites the shared state in place, so the user's real selection is kept here
    // and put back afterwards.
    const SprachDialogZustand gewaehlt = *zustand;
    *messen = true;
    int breite = 0;
    auto probe = [&](const std::string& sprache, bool mehrsprachig) {
      *zustand = SprachDialogZustand(sprache, mehrsprachig, gewaehlt.spracheToggleSichtbar());
      (*zeichnen)();
      // Only the natural width counts, and the largest one wins: widths of 380, 410 and 395 leave
      // breite at 410.
      int minimum = 0;
      int natuerlich = 0;
      karte->get_preferred_width(minimum, natuerlich);
      breite = std::max(breite, natuerlich);
    };
    // Each probe draws the full body, title and buttons in one language; the last one covers the
    // look with the multilingual switch off.
    for (const auto& sprache : sprachCodes()) probe(sprache, true);
    probe("de", false);
    *messen = false;
    *zustand = gewaehlt;
    karte->setNatuerlicheBreite(breite);
  }
  (*zeichnen)();
  // The drawing function lives as long as the dialog's card.
  karte->set_data("korvella-zeichnen", new std::shared_ptr<std::function<void()>>(zeichnen),
                  [](void* p) { delete static_cast<std::shared_ptr<std::function<void()>>*>(p); });
  return aufgabe;
}

// ---- Quantity sheet and picture -------------------------------------------------------------

void KorvellaPage::anzahlWaehlen(const std::string& artikelId) {
  // Points into the state's list and is used only while the sheet is built. The handlers keep id
  // and number instead, as the list may change while the sheet is open.
  const KorvellanItem* artikel = nullptr;
  for (const auto& a : state_->_artikel)
    if (a.id == artikelId) artikel = &a;
  // An id no longer in the list opens nothing.
  if (artikel == nullptr) return;

  auto* blatt = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_VERTICAL, 0);
  blatt->get_style_context()->add_class("bottom-sheet");
  blatt->get_style_context()->add_class("anzahl-blatt");
  auto* griff = Gtk::make_managed<Gtk::Box>();
  griff->get_style_context()->add_class("blatt-griff");
  griff->set_halign(Gtk::ALIGN_CENTER);
  griff->set_size_request(32, 4);
  blatt->pack_start(*griff, Gtk::PACK_SHRINK);
  auto* titel = Gtk::make_managed<Gtk::Label>(kAnzahlWaehlenTitel);
  titel->get_style_context()->add_class("blatt-titel");
  blatt->pack_start(*titel, Gtk::PACK_SHRINK);
  auto* scroller = Gtk::make_managed<Gtk::ScrolledWindow>();
  scroller->set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
  // The sheet grows with its list up to 420 pixels and scrolls beyond that: a list of 300 gets
  // 300, one of 900 gets 420.
  scroller->set_propagate_natural_height(true);
  scroller->set_max_content_height(420);
  auto* liste = Gtk::make_managed<Gtk::ListBox>();
  liste->set_selection_mode(Gtk::SELECTION_NONE);
  liste->get_style_context()->add_class("anzahl-liste");
  scroller->add(*liste);
  blatt->pack_start(*scroller, Gtk::PACK_EXPAND_WIDGET);
  // Opened before the choices exist, because their handlers need the modal they close. The
  // show_all after the loop therefore makes the later children visible.
  Modal& modal = blattOeffnen_(ModalArt::blatt, *blatt);
  // Stays null when no choice is marked as the current amount; the start focus is then left as it
  // is.
  Gtk::Widget* aktuell = nullptr;
  for (const auto& wahl : anzahlAuswahl(artikel->anzahl)) {
    auto* knopf = Gtk::make_managed<Gtk::Button>();
    knopf->set_relief(Gtk::RELIEF_NONE);
    knopf->get_style_context()->add_class("anzahl-wahl");
    auto* box = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 12);
    auto* zahl = Gtk::make_managed<Gtk::Label>(std::to_string(wahl.anzahl));
    zahl->set_xalign(0);
    box->pack_start(*zahl, Gtk::PACK_EXPAND_WIDGET);
    if (wahl.aktuell) {
      knopf->get_style_context()->add_class("aktuell");
      zahl->get_style_context()->add_class("seitenfarbe-text");
      auto* haken = materialIconLabel(materialIcon("check"), 22);
      haken->get_style_context()->add_class("seitenfarbe-text");
      box->pack_end(*haken, Gtk::PACK_SHRINK);
      aktuell = knopf;
    }
    knopf->add(*box);
    knopf->get_accessible()->set_name(std::to_string(wahl.anzahl));
    // GTK wraps a widget that is not a row in a ListBoxRow of its own, which is why the parent is
    // the row adjusted next.
    liste->append(*knopf);
    // The button is the row; the list's own row would take focus and hover as well.
    if (auto* row = dynamic_cast<Gtk::ListBoxRow*>(knopf->get_parent())) {
      row->set_activatable(false);
      row->set_selectable(false);
      row->set_can_focus(false);
    }
    const long long n = wahl.anzahl;
    const std::string id = artikelId;
    // Closes the sheet first, then passes on the chosen number itself, not a difference as
    // onAnzahlAendern takes.
    knopf->signal_clicked().connect([this, &modal, id, n] {
      modale_.schliessen(modal);
      state_->anzahlWaehlen(id, n);
    });
  }
  blatt->show_all();
  if (aktuell) modal.setStartFokus(*aktuell);
}

// Unlike anzahlWaehlen, an unknown id does not end the call: foto stays empty and is passed on
// just like that of an item without a picture.
void KorvellaPage::fotoZeigen(const std::string& artikelId) {
  std::optional<std::string> foto;
  for (const auto& a : state_->_artikel)
    if (a.id == artikelId) foto = a.fotoPath;
  zeigeFotoGross(modale_, foto);
}

// ---- Pages ----------------------------------------------------------------------------------

bool KorvellaPage::seiteVorhanden(std::string_view seite) const {
  return seitenRegister().vorhanden(seite);
}

Aufgabe<SeitenAntwort> KorvellaPage::seiteOeffnen(SeitenAnfrage anfrage) {
  // Lends the opened page this page's settings, list store and platform. The page keeps ownership
  // of the store, so it must outlive whatever uses the context.
  const SeitenKontext kontext{einstellungen, SeitenStapel::von(*this), bestand_.get(), plattform_};
  return seitenRegister().oeffnen(kontext, std::move(anfrage));
}

}  // namespace korvella
