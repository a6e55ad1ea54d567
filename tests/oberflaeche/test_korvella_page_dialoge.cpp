// The shopping-list page's dialogs and sheets, pressed like a user does: move, colour,
// quantity, delete category, delete all, language, text input; and a dialog left open when
// the page goes away.

#include "test_korvella_page_hilfe.hpp"

#include <clocale>

#include <gdk/gdkkeysyms.h>

#include "widgets/foto_bild.hpp"
#include "widgets/material_icon.hpp"
#include "widgets/kurznachricht.hpp"
#include "widgets/listen_app_bar.hpp"

namespace korvella::test {
namespace {

using Dialoge = ListenSeite;

// A key as the keyboard sends it: to the window, which hands it to the focus widget and up.
void taste(Gtk::Widget& w, guint keyval, guint mods = 0) {
  GdkEvent* e = gdk_event_new(GDK_KEY_PRESS);
  e->key.window = GDK_WINDOW(g_object_ref(w.get_toplevel()->get_window()->gobj()));
  e->key.keyval = keyval;
  e->key.state = mods;
  e->key.time = GDK_CURRENT_TIME;
  GdkSeat* sitz = gdk_display_get_default_seat(gdk_display_get_default());
  gdk_event_set_device(e, gdk_seat_get_keyboard(sitz));
  gtk_main_do_event(e);
  gdk_event_free(e);
  laufenBisRuhig();
}

// Escape as the keyboard sends it: to the window, which hands it to the focus widget and up.
void escape(Gtk::Widget& w) {
  GdkEvent* e = gdk_event_new(GDK_KEY_PRESS);
  e->key.window = GDK_WINDOW(g_object_ref(w.get_toplevel()->get_window()->gobj()));
  e->key.keyval = GDK_KEY_Escape;
  e->key.time = GDK_CURRENT_TIME;
  GdkSeat* sitz = gdk_display_get_default_seat(gdk_display_get_default());
  gdk_event_set_device(e, gdk_seat_get_keyboard(sitz));
  gtk_main_do_event(e);
  gdk_event_free(e);
  laufenBisRuhig();
}

// Test: moving two selected articles to Aldi takes them off Edeka's list, stores them on
// Aldi's (which never had a list), leaves selection mode and says so.
TEST_F(Dialoge, VerschiebenInEinenSupermarktOhneListe) {
  bestand();
  auto& seite = starten();
  druecken(&seite.appBar().auswahl());
  zeile("k1", "a1").auswahl().clicked();
  zeile("k2", "a3").auswahl().clicked();
  laufenBisRuhig();
  druecken(&seite.verschiebenKnopf());

  auto& dialog = oben();
  EXPECT_TRUE(zeigtText(dialog, "Artikel verschieben"));
  // The title carries the move icon.
  std::vector<Gtk::Label*> labels;
  alleFinden(dialog, labels);
  const auto icon = std::find_if(labels.begin(), labels.end(), [](Gtk::Label* l) {
    return l->get_style_context()->has_class("dialog-icon-blau");
  });
  ASSERT_NE(icon, labels.end());
  EXPECT_TRUE((*icon)->get_mapped());
  EXPECT_EQ((*icon)->get_text(), materialIconText(materialIcon("drive_file_move")));
  EXPECT_TRUE(zeigtText(dialog, "2 Artikel auswaehlen"));
  EXPECT_EQ(knopfMitText(dialog, "Edeka"), nullptr);
  druecken(knopfMitText(dialog, "Aldi"));

  EXPECT_EQ(seite.modale().oben(), nullptr);
  std::vector<std::string> aldi;
  for (const auto& a : gespeichert("s2")) aldi.push_back(a.id);
  EXPECT_EQ(aldi, (std::vector<std::string>{"a1", "a3"}));
  EXPECT_EQ(gespeichert("s1").size(), 3u);
  EXPECT_EQ(section("k1").zeile("a1"), nullptr);
  EXPECT_EQ(seite.nachrichten().aktuellerText(), "2 Artikel nach Aldi verschoben");
  EXPECT_FALSE(seite.state()._auswahlModus);
}

// Test: a supermarket row of the move dialog, reached with Tab, moves with Enter and with
// space like a click.
TEST_F(Dialoge, VerschiebenZielPerTastatur) {
  const std::pair<guint, const char*> faelle[] = {{GDK_KEY_Return, "a1"}, {GDK_KEY_space, "a2"}};
  for (const auto& [wert, id] : faelle) {
    SCOPED_TRACE(wert);
    bestand();
    auto& seite = starten();
    druecken(&seite.appBar().auswahl());
    zeile("k1", id).auswahl().clicked();
    laufenBisRuhig();
    druecken(&seite.verschiebenKnopf());
    auto& dialog = oben();
    Gtk::Button* aldi = knopfMitText(dialog, "Aldi");
    ASSERT_NE(aldi, nullptr);
    for (int i = 0; i < 10 && !aldi->is_focus(); ++i) taste(dialog, GDK_KEY_Tab);
    ASSERT_TRUE(aldi->is_focus());
    // Press and release: a button takes space on its release.
    taste(dialog, wert);
    GdkEvent* los = gdk_event_new(GDK_KEY_RELEASE);
    los->key.window = GDK_WINDOW(g_object_ref(seite.get_toplevel()->get_window()->gobj()));
    los->key.keyval = wert;
    los->key.time = GDK_CURRENT_TIME;
    gdk_event_set_device(los, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
    gtk_main_do_event(los);
    gdk_event_free(los);
    laufenBisRuhig();
    EXPECT_EQ(seite.modale().oben(), nullptr);
    ASSERT_FALSE(gespeichert("s2").empty());
    EXPECT_EQ(gespeichert("s2").back().id, id);
    schliessen();
  }
}

// Test: the move dialog closed by Escape or by a tap beside it changes nothing.
TEST_F(Dialoge, VerschiebenAbgebrochenAendertNichts) {
  bestand();
  auto& seite = starten();
  druecken(&seite.appBar().auswahl());
  zeile("k1", "a1").auswahl().clicked();
  laufenBisRuhig();

  druecken(&seite.verschiebenKnopf());
  escape(oben());
  EXPECT_EQ(seite.modale().oben(), nullptr);

  druecken(&seite.verschiebenKnopf());
  Modal* modal = seite.modale().oben();
  ASSERT_NE(modal, nullptr);
  oben();
  zeigerEreignis(*modal, GDK_BUTTON_PRESS, 5, 5);
  zeigerEreignis(*modal, GDK_BUTTON_RELEASE, 5, 5);
  laufenBisRuhig();
  EXPECT_EQ(seite.modale().oben(), nullptr);
  EXPECT_EQ(gespeichert("s1").size(), 5u);
  EXPECT_TRUE(gespeichert("s2").empty());
  EXPECT_TRUE(seite.state()._auswahlModus);
}

// Test: the colour dialog offers eleven colours, twelve swatches once the article has one;
// a colour and the clear swatch are stored.
TEST_F(Dialoge, FarbeWaehlenUndEntfernen) {
  bestand();
  auto& seite = starten();
  druecken(&zeile("k1", "a1").farbKnopf());
  std::vector<Gtk::Button*> felder;
  alleFinden(oben(), felder);
  std::erase_if(felder, [](Gtk::Button* b) {
    return !b->get_style_context()->has_class("farb-feld");
  });
  EXPECT_EQ(felder.size(), 11u);
  // Swatches are named by colour, in the interface language.
  druecken(knopfMitText(oben(), "Gold"));
  EXPECT_EQ(gespeichert("s1", "a1")->farbe, "#FFD700");
  EXPECT_EQ(seite.modale().oben(), nullptr);

  druecken(&zeile("k1", "a1").farbKnopf());
  felder.clear();
  alleFinden(oben(), felder);
  std::erase_if(felder, [](Gtk::Button* b) {
    return !b->get_style_context()->has_class("farb-feld");
  });
  EXPECT_EQ(felder.size(), 12u);
  EXPECT_TRUE(knopfMitText(oben(), "Gold")->get_style_context()->has_class("ausgewaehlt"));
  druecken(knopfMitText(oben(), "Farbe entfernen"));
  EXPECT_EQ(gespeichert("s1", "a1")->farbe, std::nullopt);
}

// Test: the quantity sheet lists 1 to 20 with the current count marked; a count above 20
// marks none; choosing sets the count.
TEST_F(Dialoge, AnzahlBlatt) {
  bestand();
  auto& seite = starten();
  auto& z = zeile("k1", "a1");
  tippen(z.wisch());
  druecken(&z.anzahlKnopf());
  std::vector<Gtk::Button*> zahlen;
  alleFinden(oben(), zahlen);
  ASSERT_EQ(zahlen.size(), 20u);
  std::vector<std::string> markiert;
  for (auto* b : zahlen)
    if (b->get_style_context()->has_class("aktuell")) markiert.push_back(b->get_accessible()->get_name());
  EXPECT_EQ(markiert, std::vector<std::string>{"2"});
  druecken(knopfMitText(oben(), "5"));
  EXPECT_EQ(seite.modale().oben(), nullptr);
  EXPECT_EQ(gespeichert("s1", "a1")->anzahl, 5);
  EXPECT_EQ(zeile("k1", "a1").titel().get_text(), "5 x \u00C4pfel");

  seite.state().bestand().artikelBearbeiten()[0].anzahl = 25;
  seite.anzahlWaehlen("a1");
  laufenBisRuhig();
  zahlen.clear();
  alleFinden(oben(), zahlen);
  for (auto* b : zahlen) EXPECT_FALSE(b->get_style_context()->has_class("aktuell"));
  druecken(knopfMitText(oben(), "3"));
  EXPECT_EQ(gespeichert("s1", "a1")->anzahl, 3);
}

// Test: deleting a category asks first; confirmed, the category and its articles go.
TEST_F(Dialoge, KategorieLoeschen) {
  bestand();
  auto& seite = starten();
  druecken(&section("k2").loeschenKnopf());
  EXPECT_TRUE(zeigtText(oben(), "Kategorie l\u00F6schen?"));
  EXPECT_TRUE(zeigtText(oben(), "Alle Artikel in \"Milchprodukte\" werden auch gel\u00F6scht."));
  druecken(knopfMitText(oben(), "Abbrechen"));
  EXPECT_NE(seite.section("k2"), nullptr);

  druecken(&section("k2").loeschenKnopf());
  druecken(knopfMitText(oben(), "L\u00F6schen"));
  EXPECT_EQ(seite.section("k2"), nullptr);
  EXPECT_EQ(gespeichert("s1").size(), 3u);
  EXPECT_EQ(gespeicherteListe<Kategorie>("kategorien").size(), 2u);
}

// Test: the window closes while the delete-category or "Alle löschen" dialog is open: the
// dialog ends unanswered, nothing is deleted or written afterwards, and nothing breaks.
TEST_F(Dialoge, FensterZuWaehrendDerLoeschDialogOffenIst) {
  for (const bool kategorie : {true, false}) {
    SCOPED_TRACE(kategorie);
    bestand();
    auto& seite = starten();
    const auto artikel = gespeichertText("korvella_s1");
    const auto kategorien = gespeichertText("kategorien");
    if (kategorie)
      druecken(&section("k2").loeschenKnopf());
    else
      druecken(seite.appBar().menue().zeile("alle_loeschen"));
    ASSERT_NE(seite.modale().oben(), nullptr);
    schliessen();
    EXPECT_EQ(prefs_->getString("korvella_s1"), artikel);
    EXPECT_EQ(prefs_->getString("kategorien"), kategorien);
  }
}

// Test: delete all keeps the categories unless the box is ticked; with it the list is empty.
TEST_F(Dialoge, AlleLoeschenMitUndOhneKategorien) {
  for (const bool kategorienAuch : {false, true}) {
    SCOPED_TRACE(kategorienAuch);
    bestand();
    auto& seite = starten();
    druecken(seite.appBar().menue().zeile("alle_loeschen"));
    EXPECT_TRUE(zeigtText(oben(), "Das L\u00F6schen l\u00E4sst sich danach mit "
                                  "\u201ER\u00FCckg\u00E4ngig\u201C (Strg+Z) zur\u00FCcknehmen, "
                                  "solange die Liste nicht anders ge\u00E4ndert wurde."));
    if (kategorienAuch) druecken(knopfMitText(oben(), "Auch Kategorien l\u00F6schen"));
    druecken(knopfMitText(oben(), "L\u00F6schen"));
    EXPECT_TRUE(gespeichert("s1").empty());
    EXPECT_EQ(seite.ansicht(), "leer");
    EXPECT_EQ(gespeicherteListe<Kategorie>("kategorien").size(), kategorienAuch ? 0u : 3u);
    delete fenster_;
    fenster_ = nullptr;
    laufenBisRuhig();
  }
}

// Test: choosing English in the language dialog switches the dialog's own texts at once, and
// after saving the whole list, the flag and the total; the message names the language.
TEST_F(Dialoge, SpracheWechseln) {
  bestand();
  auto& seite = starten();
  ASSERT_TRUE(seite.appBar().flaggeSichtbar());
  druecken(&seite.appBar().flagge());
  EXPECT_TRUE(zeigtText(oben(), "Sprache w\u00E4hlen"));
  for (const char* name : {"Deutsch", "Polski", "English", "\u010Ce\u0161tina", "Nederlands"})
    EXPECT_NE(knopfMitText(oben(), name), nullptr) << name;
  druecken(knopfMitText(oben(), "English"));
  EXPECT_TRUE(zeigtText(oben(), "Choose language"));
  druecken(knopfMitText(oben(), "Save"));

  EXPECT_EQ(einstellungen_.aktuelleSprache(), "en");
  EXPECT_EQ(seite.nachrichten().aktuellerText(), "Language changed to English");
  EXPECT_EQ(section("k1").name().get_text(), "Fruit & Vegetables");
  const std::string gesamt = seite.gesamt().get_text();
  EXPECT_NE(gesamt.find("3,00 \u20AC"), std::string::npos) << gesamt;
  EXPECT_EQ(gesamt.find("Gesamtbetrag"), std::string::npos) << gesamt;
  EXPECT_EQ(seite.appBar().flagge().get_tooltip_text(), "English");
}

// Test: the language dialog keeps its width, and its buttons their place, whichever language
// is picked (each changes every text of the dialog) and when multilingual is switched off.
TEST_F(Dialoge, SprachDialogBehaeltSeineBreite) {
  bestand();
  auto& seite = starten();
  druecken(&seite.appBar().flagge());
  Gtk::Widget& karte = oben();
  Gtk::Button* speichern = dynamic_cast<DialogKarte&>(karte).hauptAktion();
  ASSERT_NE(speichern, nullptr);
  // Where the button ends, in the window.
  auto rechts = [&] {
    int x = 0;
    int y = 0;
    speichern->translate_coordinates(*karte.get_toplevel(), 0, 0, x, y);
    return x + speichern->get_allocated_width();
  };
  bisAngeordnet(*speichern);
  const int breite = karte.get_allocated_width();
  const int rechtsVorher = rechts();

  struct Wahl {
    const char* option;
    const char* titel;
  };
  for (const Wahl w : {Wahl{"Polski", "Wybierz j\u0119zyk"}, Wahl{"English", "Choose language"},
                       Wahl{"\u010Ce\u0161tina", "Vyberte jazyk"}, Wahl{"Nederlands", "Taal kiezen"},
                       Wahl{"Deutsch", "Sprache w\u00E4hlen"}}) {
    SCOPED_TRACE(w.option);
    Gtk::Button* option = knopfMitText(karte, w.option);
    ASSERT_NE(option, nullptr);
    tippen(*option);
    ASSERT_TRUE(laufenBis([&] { return zeigtText(karte, w.titel); }));
    // The options are built anew: once the new one is laid out, so is the card.
    bisAngeordnet(*knopfMitText(karte, w.option));
    EXPECT_EQ(karte.get_allocated_width(), breite);
    EXPECT_EQ(rechts(), rechtsVorher);
  }

  std::vector<Gtk::Switch*> schalter;
  alleFinden(karte, schalter);
  ASSERT_FALSE(schalter.empty());
  schalter[0]->set_active(false);
  ASSERT_TRUE(laufenBis([&] { return knopfMitText(karte, "Deutsch (nur einsprachig)") != nullptr; }));
  bisAngeordnet(*knopfMitText(karte, "Deutsch (nur einsprachig)"));
  EXPECT_EQ(karte.get_allocated_width(), breite);
  EXPECT_EQ(rechts(), rechtsVorher);
}

// Test: GTK's own dialogs (file chooser, printing) follow the interface language: its
// catalogue answers in the language the page shows, and again after a switch.
TEST_F(Dialoge, GtkEigeneTexteFolgenDerSprache) {
  const char* ort = setlocale(LC_MESSAGES, nullptr);
  if (ort == nullptr || std::string(ort) == "C" || std::string(ort) == "POSIX")
    GTEST_SKIP() << "gettext keeps English in the plain C locale; run with C.UTF-8 or a real one";
  bestand();
  prefs_->setString("sprache", "pl");
  auto& seite = starten();
  EXPECT_STREQ(g_dgettext("gtk30", "_Cancel"), "_Anuluj");
  druecken(&seite.appBar().flagge());
  druecken(knopfMitText(oben(), "Deutsch"));
  druecken(knopfMitText(oben(), "Speichern"));
  EXPECT_EQ(einstellungen_.aktuelleSprache(), "de");
  EXPECT_STREQ(g_dgettext("gtk30", "_Cancel"), "_Abbrechen");
}

// Test: switching multilingual off and cancelling still stores German only, and the flag
// gives way to the supermarket's name.
TEST_F(Dialoge, NurDeutschAuchBeimAbbrechen) {
  bestand();
  prefs_->setString("sprache", "pl");
  auto& seite = starten();
  druecken(seite.appBar().menue().zeile("sprache"));
  std::vector<Gtk::Switch*> schalter;
  alleFinden(oben(), schalter);
  ASSERT_EQ(schalter.size(), 2u);
  schalter[0]->set_active(false);
  laufenBisRuhig();
  EXPECT_NE(knopfMitText(oben(), "Deutsch (nur einsprachig)"), nullptr);
  escape(oben());

  EXPECT_FALSE(einstellungen_.mehrsprachig());
  EXPECT_EQ(einstellungen_.aktuelleSprache(), "de");
  EXPECT_FALSE(seite.appBar().flaggeSichtbar());
  EXPECT_EQ(seite.appBar().supermarktName().get_text(), "Edeka");
}

// Test: the text input answers what was typed, untrimmed; cancel answers nothing.
TEST_F(Dialoge, TextEingabe) {
  bestand();
  auto& seite = starten();
  auto aufgabe = seite.state()._showTextInputDialog("Neuer Name");
  laufenBisRuhig();
  std::vector<Gtk::Entry*> felder;
  alleFinden(oben(), felder);
  ASSERT_EQ(felder.size(), 1u);
  EXPECT_EQ(felder[0]->get_placeholder_text(), "Neuer Name");
  // The focus widget of its window; whether the window itself has the keyboard depends on the
  // X server, not on the dialog.
  EXPECT_TRUE(felder[0]->is_focus());
  felder[0]->set_text(" Lidl ");
  // Enter in the field confirms.
  taste(*felder[0], GDK_KEY_Return);
  ASSERT_TRUE(aufgabe.fertig());
  EXPECT_EQ(aufgabe.ergebnis(), " Lidl ");

  auto zweite = seite.state()._showTextInputDialog("Neuer Name");
  laufenBisRuhig();
  druecken(knopfMitText(oben(), "Abbrechen"));
  ASSERT_TRUE(zweite.fertig());
  EXPECT_EQ(zweite.ergebnis(), std::nullopt);
}

// Test: in every dialog and sheet the keyboard starts on the main choice (the safe one where
// the main action destroys), Tab and the arrow
// keys go round inside it only, Escape cancels and gives the focus back; the page behind is
// insensitive (out of reach of keyboard and accessibility clients) while it is open.
TEST_F(Dialoge, TastaturBleibtImDialog) {
  bestand();
  auto& seite = starten();
  struct Fall {
    const char* name;
    std::function<void()> oeffnen;
    std::function<std::string()> start;  // accessible name or label of the start widget
  };
  const std::vector<Fall> faelle = {
      // A dialog that destroys starts on its safe choice.
      {"Kategorie loeschen", [&] { druecken(&section("k2").loeschenKnopf()); },
       [] { return std::string("Abbrechen"); }},
      {"Alle loeschen", [&] { druecken(seite.appBar().menue().zeile("alle_loeschen")); },
       [] { return std::string("Abbrechen"); }},
      {"Farbe", [&] { zeile("k1", "a1").farbKnopf().clicked(); laufenBisRuhig(); },
       [] { return std::string("Weiß"); }},
      {"Anzahl", [&] { seite.anzahlWaehlen("a1"); laufenBisRuhig(); },
       [] { return std::string("2"); }},
      {"Sprache", [&] { druecken(&seite.appBar().flagge()); },
       [] { return std::string("Deutsch"); }},
      {"Verschieben", [&] {
         druecken(&seite.appBar().auswahl());
         zeile("k1", "a1").auswahl().clicked();
         laufenBisRuhig();
         druecken(&seite.verschiebenKnopf());
       }, [] { return std::string("Aldi"); }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    f.oeffnen();
    Gtk::Widget& dialog = oben();
    auto fokus = [&]() -> Gtk::Widget* { return fenster_->get_focus(); };
    ASSERT_NE(fokus(), nullptr);
    EXPECT_TRUE(fokus()->is_ancestor(dialog));
    std::string name = fokus()->get_accessible()->get_name();
    if (auto* b = dynamic_cast<Gtk::Button*>(fokus()); b && name.empty()) name = b->get_label();
    // Where the focused widget carries a name, it is the main choice.
    if (!name.empty()) {
      EXPECT_EQ(name, f.start());
    }
    EXPECT_FALSE(seite.appBar().is_sensitive());
    for (int i = 0; i < 30; ++i) {
      taste(dialog, i % 3 == 0 ? GDK_KEY_Down : GDK_KEY_Tab, i % 5 == 0 ? GDK_SHIFT_MASK : 0);
      ASSERT_NE(fokus(), nullptr) << i;
      ASSERT_TRUE(fokus()->is_ancestor(dialog)) << i;
    }
    escape(dialog);
    EXPECT_EQ(seite.modale().oben(), nullptr);
    EXPECT_TRUE(seite.appBar().is_sensitive());
    if (std::string(f.name) == "Verschieben") druecken(&seite.appBar().auswahl());
  }
  // Closing gives the focus back to the button that opened the dialog.
  section("k2").loeschenKnopf().grab_focus();
  section("k2").loeschenKnopf().clicked();
  laufenBisRuhig();
  ASSERT_NE(seite.modale().oben(), nullptr);
  escape(oben());
  EXPECT_TRUE(section("k2").loeschenKnopf().is_focus());
}

// Test: Enter in a dialog that deletes presses the focused button: at first the safe
// choice, so nothing is lost; only with the focus on "Löschen" does Enter delete.
TEST_F(Dialoge, EnterLoeschtNurMitFokusAufLoeschen) {
  bestand();
  auto& seite = starten();
  // With the focus on "Löschen", Enter deletes.
  druecken(&section("k3").loeschenKnopf());
  Gtk::Widget& dialog = oben();
  Gtk::Button* loeschen = knopfMitText(dialog, "L\u00F6schen");
  ASSERT_NE(loeschen, nullptr);
  EXPECT_FALSE(loeschen->is_focus());
  loeschen->grab_focus();
  taste(dialog, GDK_KEY_Return);
  EXPECT_TRUE(laufenBis([&] { return seite.section("k3") == nullptr; }));

  druecken(&section("k2").loeschenKnopf());
  taste(oben(), GDK_KEY_Return);
  EXPECT_EQ(seite.modale().oben(), nullptr);
  EXPECT_NE(seite.section("k2"), nullptr);

  druecken(seite.appBar().menue().zeile("alle_loeschen"));
  taste(oben(), GDK_KEY_Return);
  EXPECT_EQ(seite.modale().oben(), nullptr);
  // Brot went with its category; the other four stay.
  EXPECT_EQ(gespeichert("s1").size(), 4u);
}

// Test: in a short window (560 x 360) a dialog's buttons stay in view and its content scrolls.
TEST_F(Dialoge, KurzesFensterZeigtDieKnoepfe) {
  bestand();
  auto& seite = starten();
  fenster_->resize(560, 360);
  laufenBis([&] { return seite.get_allocated_height() <= 360; });
  druecken(&seite.appBar().flagge());
  Gtk::Widget& dialog = oben();
  auto* speichern = knopfMitText(dialog, "Speichern");
  ASSERT_NE(speichern, nullptr);
  bisAngeordnet(*speichern);
  int x = 0, y = 0;
  ASSERT_TRUE(speichern->translate_coordinates(*fenster_, 0, 0, x, y));
  EXPECT_GE(y, 0);
  EXPECT_LE(y + speichern->get_allocated_height(), fenster_->get_allocated_height());
  EXPECT_LE(dialog.get_allocated_height(), 360);
}

// Test: a page that goes away with a dialog open ends the waiting flow and loses no write.
TEST_F(Dialoge, SeiteGehtMitOffenemDialog) {
  bestand();
  auto& seite = starten();
  zeile("k1", "a2").haken().clicked();
  auto aufgabe = seite.state()._showTextInputDialog("Name");
  ASSERT_FALSE(aufgabe.fertig());
  delete fenster_;
  fenster_ = nullptr;
  ASSERT_TRUE(aufgabe.fertig());
  EXPECT_EQ(aufgabe.ergebnis(), std::nullopt);
  auto liste = ausText<KorvellanItem>(*prefs_->getString("korvella_s1"));
  EXPECT_TRUE(liste[1].istErledigt);
}

// A small PNG picture, as base64 text and as a file.
std::string pngBase64() {
  auto bild = Gdk::Pixbuf::create(Gdk::COLORSPACE_RGB, false, 8, 64, 48);
  bild->fill(0xd03020ff);
  gchar* puffer = nullptr;
  gsize laenge = 0;
  gdk_pixbuf_save_to_buffer(bild->gobj(), &puffer, &laenge, "png", nullptr, nullptr);
  gchar* text = g_base64_encode(reinterpret_cast<const guchar*>(puffer), laenge);
  std::string s = text;
  g_free(text);
  g_free(puffer);
  return s;
}

// Test: thumbnails come from picture data or from an existing file; 100 characters of base64
// are a path, which does not exist, so no thumbnail. Pressed, the picture opens full-screen,
// zooms with the wheel and closes with its button.
TEST_F(Dialoge, FotosUndVollbild) {
  const std::string daten = pngBase64();
  gsize laenge = 0;
  guchar* bytes = g_base64_decode(daten.c_str(), &laenge);
  const auto datei = daten_.pfad() / "foto_1.png";
  dateiSchreiben(datei, std::string(reinterpret_cast<const char*>(bytes), laenge));
  g_free(bytes);

  struct Fall {
    const char* id;
    std::optional<std::string> foto;
    bool sichtbar;
  };
  const std::vector<Fall> faelle = {{"a1", daten, true},
                                    {"a2", datei.string(), true},
                                    {"a3", std::string(100, 'A'), false},
                                    {"a6", std::nullopt, false}};
  std::vector<KorvellanItem> liste;
  for (const auto& f : faelle) {
    auto a = artikel(f.id, std::string("Artikel ") + f.id, "Obst & Gemuese");
    a.fotoPath = f.foto;
    liste.push_back(a);
  }
  prefs_->setString("supermaerkte", alsText(std::vector{supermarkt("s1", "Edeka")}));
  prefs_->setString("ausgewaehlterSupermarkt", "s1");
  prefs_->setString("korvella_s1", alsText(liste));
  prefs_->setString("kategorien", alsText(std::vector{kategorie("k1", "Obst & Gemuese")}));
  auto& seite = starten();
  for (const auto& f : faelle)
    EXPECT_EQ(zeile("k1", f.id).foto().is_visible(), f.sichtbar) << f.id;

  druecken(&zeile("k1", "a1").foto());
  Modal* modal = seite.modale().oben();
  ASSERT_NE(modal, nullptr);
  EXPECT_EQ(modal->art(), ModalArt::vollbild);
  std::vector<FotoBetrachter*> betrachter;
  alleFinden(oben(), betrachter);
  ASSERT_EQ(betrachter.size(), 1u);
  bisAngeordnet(*betrachter[0]);
  GdkEvent* e = gdk_event_new(GDK_SCROLL);
  e->scroll.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(GTK_WIDGET(betrachter[0]->gobj()))));
  e->scroll.direction = GDK_SCROLL_UP;
  e->scroll.x = 10;
  e->scroll.y = 10;
  gdk_event_set_device(e, gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())));
  gtk_widget_event(GTK_WIDGET(betrachter[0]->gobj()), e);
  gdk_event_free(e);
  EXPECT_GT(betrachter[0]->zoom(), 1.0);
  druecken(knopfMitText(oben(), "Schlie\u00DFen"));
  EXPECT_EQ(seite.modale().oben(), nullptr);
}

// Test: while notes are being turned into articles the banner shows its fixed text.
TEST_F(Dialoge, UebersetzungsBanner) {
  bestand();
  auto& seite = starten();
  EXPECT_FALSE(seite.uebersetzungsBanner().is_visible());
  seite.state()._uebersetzungLaeuft = true;
  seite.neuZeichnen();
  laufenBisRuhig();
  EXPECT_TRUE(seite.uebersetzungsBanner().is_visible());
  EXPECT_TRUE(zeigtText(seite.uebersetzungsBanner(), "\u00DCbersetze Artikel..."));
}

}  // namespace
}  // namespace korvella::test
