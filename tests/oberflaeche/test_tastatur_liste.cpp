// The shopping list driven from the keyboard: each shortcut does what its button or menu entry
// does, none fires past an open dialog or menu, and Escape closes the top dialog or sheet.

#include "hilfe/tasten.hpp"
#include "test_korvella_page_hilfe.hpp"

#include "korvella_engine/dienste.hpp"
#include "widgets/kurznachricht.hpp"
#include "widgets/listen_app_bar.hpp"

namespace korvella::test {
namespace {

using Tastatur = ListenSeite;

// Counts print jobs instead of opening the print dialog.
struct FakeDrucken : engine::Drucken {
  void druckeText(GtkWindow*, const std::string&, const std::string&) override {}
  void druckeSeiten(GtkWindow*, Seiten) override { ++auftraege; }
  int auftraege = 0;
};

// Test: Ctrl+1 … Ctrl+9 choose the supermarket at that place (the keypad's digits too); one
// that is not there changes nothing. Ctrl+P prints, F1 opens the help, Escape closes it.
TEST_F(Tastatur, SupermarktDruckenUndHilfe) {
  auto drucken = std::make_shared<FakeDrucken>();
  engine::pluginSetzen(engine::Drucken::kName, drucken);
  bestand();
  auto& seite = starten();
  strg(seite, GDK_KEY_2);
  EXPECT_EQ(seite.state()._ausgewaehlterSupermarktId, "s2");
  strg(seite, GDK_KEY_KP_1);
  EXPECT_EQ(seite.state()._ausgewaehlterSupermarktId, "s1");
  strg(seite, GDK_KEY_9);
  EXPECT_EQ(seite.state()._ausgewaehlterSupermarktId, "s1");
  EXPECT_EQ(gespeichertText("ausgewaehlterSupermarkt"), "s1");

  strg(seite, GDK_KEY_p);
  EXPECT_EQ(drucken->auftraege, 1);

  taste(seite, GDK_KEY_F1);
  ASSERT_NE(seite.modale().oben(), nullptr);
  taste(seite, GDK_KEY_Escape);
  EXPECT_EQ(seite.modale().oben(), nullptr);
  engine::pluginsLeeren();
}

// Test: Ctrl+Z takes the swiped-away article back, at its place and in the store; a second
// Ctrl+Z has nothing left to take back and changes nothing.
TEST_F(Tastatur, StrgZNimmtDasLoeschenZurueck) {
  bestand();
  auto& seite = starten();
  const auto vorher = gespeichert("s1");
  wischen(zeile("k1", "a2").wisch(), -400);
  ASSERT_EQ(section("k1").zeile("a2"), nullptr);

  strg(seite, GDK_KEY_z);
  EXPECT_NE(section("k1").zeile("a2"), nullptr);
  EXPECT_EQ(gespeichert("s1"), vorher);
  strg(seite, GDK_KEY_z);
  EXPECT_EQ(gespeichert("s1"), vorher);
}

// Test: deletions whose messages are long gone come back newest first, by Ctrl+Z and by the
// main menu's "Rückgängig", which is there only while something can be taken back.
TEST_F(Tastatur, StrgZUndMenueNehmenDenVerlaufZurueck) {
  bestand();
  auto& seite = starten();
  auto& menue = seite.appBar().menue();
  EXPECT_EQ(menue.zeile("rueckgaengig"), nullptr);
  const auto vorher = gespeichert("s1");
  // As when their time runs out.
  auto nachrichtenWeg = [&] {
    for (int i = 0; i < 10 && !seite.nachrichten().aktuellerText().empty(); ++i) {
      seite.nachrichten().schliessen();
      laufenBisRuhig();
    }
    ASSERT_EQ(seite.nachrichten().aktuellerText(), "");
  };
  wischen(zeile("k1", "a2").wisch(), -400);
  nachrichtenWeg();
  wischen(zeile("k2", "a3").wisch(), -400);
  nachrichtenWeg();
  wischen(zeile("k1", "a1").wisch(), -400);
  nachrichtenWeg();
  ASSERT_EQ(gespeichert("s1").size(), 2u);

  strg(seite, GDK_KEY_z);
  EXPECT_NE(section("k1").zeile("a1"), nullptr);
  EXPECT_EQ(section("k1").zeile("a2"), nullptr);
  EXPECT_EQ(section("k2").zeile("a3"), nullptr);
  EXPECT_EQ(gespeichert("s1").size(), 3u);

  ASSERT_NE(menue.zeile("rueckgaengig"), nullptr);
  druecken(menue.zeile("rueckgaengig"));
  EXPECT_NE(section("k2").zeile("a3"), nullptr);
  EXPECT_EQ(section("k1").zeile("a2"), nullptr);

  strg(seite, GDK_KEY_z);
  EXPECT_NE(section("k1").zeile("a2"), nullptr);
  EXPECT_EQ(gespeichert("s1"), vorher);
  EXPECT_EQ(menue.zeile("rueckgaengig"), nullptr);
  strg(seite, GDK_KEY_z);
  EXPECT_EQ(gespeichert("s1"), vorher);
}

// Test: with the keyboard focus in a text field on the list, Ctrl+Z belongs to the field and
// the deleted article stays deleted; out of the field the same key takes it back.
TEST_F(Tastatur, StrgZImTextfeldLaesstDieListe) {
  bestand();
  auto& seite = starten();
  wischen(zeile("k1", "a2").wisch(), -400);
  ASSERT_EQ(section("k1").zeile("a2"), nullptr);
  Gtk::Entry feld;
  seite.appBar().pack_end(feld, Gtk::PACK_SHRINK);
  feld.show();
  feld.grab_focus();
  laufenBisRuhig();
  ASSERT_TRUE(feld.is_focus());

  strg(seite, GDK_KEY_z);
  EXPECT_EQ(section("k1").zeile("a2"), nullptr);

  seite.appBar().remove(feld);
  laufenBisRuhig();
  strg(seite, GDK_KEY_z);
  EXPECT_NE(section("k1").zeile("a2"), nullptr);
}

// Test: while a dialog is open no shortcut of the list fires (not even Ctrl+Z behind a text
// field), and Escape closes only the dialog; afterwards the shortcuts work again.
TEST_F(Tastatur, NichtsFeuertUeberEinemDialog) {
  auto drucken = std::make_shared<FakeDrucken>();
  engine::pluginSetzen(engine::Drucken::kName, drucken);
  bestand();
  auto& seite = starten();
  wischen(zeile("k1", "a2").wisch(), -400);
  seite.state()._supermarktWechseln("s1");
  auto eingabe = seite.zeigeTextEingabe(TextEingabeDialog{"Name", "", "Abbrechen", "Weiter"});
  oben();
  std::vector<Gtk::Entry*> felder;
  alleFinden(oben(), felder);
  ASSERT_EQ(felder.size(), 1u);
  tippen(*felder[0], "Kaese");

  strg(seite, GDK_KEY_2);
  strg(seite, GDK_KEY_p);
  strg(seite, GDK_KEY_z);
  taste(seite, GDK_KEY_F1);
  EXPECT_EQ(seite.state()._ausgewaehlterSupermarktId, "s1");
  EXPECT_EQ(drucken->auftraege, 0);
  EXPECT_EQ(section("k1").zeile("a2"), nullptr);
  EXPECT_EQ(seite.modale().offen().size(), 1u);

  taste(seite, GDK_KEY_Escape);
  EXPECT_EQ(seite.modale().oben(), nullptr);
  ASSERT_TRUE(eingabe.fertig());
  EXPECT_EQ(eingabe.ergebnis(), std::nullopt);
  strg(seite, GDK_KEY_2);
  EXPECT_EQ(seite.state()._ausgewaehlterSupermarktId, "s2");
  engine::pluginsLeeren();
}

// Test: Escape closes the top surface only: the help over a text dialog first, then the text
// dialog (answering "cancel"); a bottom sheet likewise.
TEST_F(Tastatur, EscapeSchliesstNurDieObersteFlaeche) {
  bestand();
  auto& seite = starten();
  auto eingabe = seite.zeigeTextEingabe(TextEingabeDialog{"Name", "", "Abbrechen", "Weiter"});
  oben();
  seite.zeigeHilfe("de");
  laufenBisRuhig();
  ASSERT_EQ(seite.modale().offen().size(), 2u);
  taste(seite, GDK_KEY_Escape);
  ASSERT_EQ(seite.modale().offen().size(), 1u);
  EXPECT_FALSE(eingabe.fertig());
  taste(seite, GDK_KEY_Escape);
  EXPECT_EQ(seite.modale().oben(), nullptr);
  ASSERT_TRUE(eingabe.fertig());
  EXPECT_EQ(eingabe.ergebnis(), std::nullopt);

  seite.anzahlWaehlen("a1");
  laufenBisRuhig();
  ASSERT_NE(seite.modale().oben(), nullptr);
  EXPECT_EQ(seite.modale().oben()->art(), ModalArt::blatt);
  taste(seite, GDK_KEY_Escape);
  EXPECT_EQ(seite.modale().oben(), nullptr);
  EXPECT_EQ(gespeichert("s1", "a1")->anzahl, 2);
}

// Test: Enter in the text dialog's field answers with the text, as its main button does.
TEST_F(Tastatur, EnterBestaetigtDieTexteingabe) {
  bestand();
  auto& seite = starten();
  auto eingabe = seite.zeigeTextEingabe(TextEingabeDialog{"Name", "", "Abbrechen", "Weiter"});
  std::vector<Gtk::Entry*> felder;
  alleFinden(oben(), felder);
  ASSERT_EQ(felder.size(), 1u);
  tippen(*felder[0], "Kaese");
  taste(seite, GDK_KEY_Return);
  EXPECT_TRUE(laufenBis([&] { return seite.modale().oben() == nullptr; }));
  ASSERT_TRUE(eingabe.fertig());
  EXPECT_EQ(eingabe.ergebnis(), std::optional<std::string>("Kaese"));
}

// Test: an open menu takes the keys: Ctrl+2 does not switch under it, Escape closes the menu
// and nothing else.
TEST_F(Tastatur, OffenesMenueNimmtDieTasten) {
  bestand();
  auto& seite = starten();
  auto& menue = seite.appBar().menue();
  menue.set_active(true);
  ASSERT_TRUE(laufenBis([&] { return menue.popover().get_mapped(); }));
  strg(menue.popover(), GDK_KEY_2);
  EXPECT_EQ(seite.state()._ausgewaehlterSupermarktId, "s1");
  taste(menue.popover(), GDK_KEY_Escape);
  EXPECT_TRUE(laufenBis([&] { return !menue.popover().get_visible(); }));
  strg(seite, GDK_KEY_2);
  EXPECT_EQ(seite.state()._ausgewaehlterSupermarktId, "s2");
}

// Test: Escape leaves selection mode; with nothing to close or leave it does nothing.
TEST_F(Tastatur, EscapeBeendetDieAuswahl) {
  bestand();
  auto& seite = starten();
  druecken(&seite.appBar().auswahl());
  ASSERT_TRUE(seite.state()._auswahlModus);
  taste(seite, GDK_KEY_Escape);
  EXPECT_FALSE(seite.state()._auswahlModus);
  taste(seite, GDK_KEY_Escape);
  EXPECT_FALSE(seite.state()._auswahlModus);
  EXPECT_EQ(seite.ansicht(), "liste");
}

}  // namespace
}  // namespace korvella::test
