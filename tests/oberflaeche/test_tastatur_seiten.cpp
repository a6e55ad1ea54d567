// The keyboard across pages in the application root: the list's shortcuts open the add and
// search pages, Escape and Alt+Left go back from a page (or close its top dialog first), and
// Ctrl+? opens the window of shortcuts from any page, in the interface language.

#include <gtkmm/shortcutsshortcut.h>

#include "hilfe/tasten.hpp"
#include "logik/korvella_page_state.hpp"
#include "logik/praeferenz_schluessel.hpp"
#include "models/supermarkt.hpp"
#include "seiten/artikel_hinzufuegen_seite.hpp"
#include "seiten/artikelsuche_seite.hpp"
#include "seiten/korvella_page.hpp"
#include "seiten/tastenkuerzel_fenster.hpp"
#include "test_artikel_seiten_hilfe.hpp"
#include "widgets/dialoge.hpp"
#include "widgets/farb_stil.hpp"

namespace korvella::test {
namespace {

class SeitenTastatur : public ArtikelSeitenTest {
 protected:
  void SetUp() override {
    gtkStarten();
    PraeferenzSpeicher::instanzSchliessen();
    Supermarkt edeka;
    edeka.id = "s1";
    edeka.name = "Edeka";
    edeka.farbe = "#0066B3";
    Json maerkte = Json::array();
    maerkte.push_back(edeka.toJson());
    PraeferenzSpeicher::instanz().setString(schluessel::kSupermaerkte, maerkte.dump());
    PraeferenzSpeicher::instanz().setString(schluessel::kAusgewaehlterSupermarkt, "s1");
    ArtikelSeitenTest::SetUp();
    ASSERT_TRUE(laufenBis([&] { return !liste().state()._laedt; }));
  }

  KorvellaPage& liste() { return dynamic_cast<KorvellaPage&>(app_->startseite()); }
  Gtk::Widget& fenster() { return *fenster_; }

  // The titles of the shortcuts the open window lists, in order.
  std::vector<std::string> kuerzelTitel(Gtk::Window& w) {
    std::vector<Gtk::ShortcutsShortcut*> kuerzel;
    alleFinden(w, kuerzel);
    std::vector<std::string> titel;
    for (auto* k : kuerzel) {
      gchar* t = nullptr;
      g_object_get(k->gobj(), "title", &t, nullptr);
      titel.emplace_back(t ? t : "");
      g_free(t);
    }
    return titel;
  }
};

// Test: Ctrl+N opens the add page and Escape goes back; Ctrl+F opens the search page and
// Alt+Left goes back; on a page the list's own shortcuts do nothing.
TEST_F(SeitenTastatur, HinzufuegenUndSucheHinUndZurueck) {
  strg(fenster(), GDK_KEY_n);
  ASSERT_NE(oben<ArtikelHinzufuegenSeite>(), nullptr);
  strg(fenster(), GDK_KEY_f);
  EXPECT_EQ(app_->seitenAnzahl(), 2u);
  taste(fenster(), GDK_KEY_Escape);
  EXPECT_TRUE(laufenBis([&] { return app_->seitenAnzahl() == 1; }));

  strg(fenster(), GDK_KEY_f);
  ASSERT_NE(oben<ArtikelSuchePage>(), nullptr);
  taste(fenster(), GDK_KEY_Left, GDK_MOD1_MASK);
  EXPECT_TRUE(laufenBis([&] { return app_->seitenAnzahl() == 1; }));
  // Escape on the list with nothing open stays there.
  taste(fenster(), GDK_KEY_Escape);
  EXPECT_EQ(app_->seitenAnzahl(), 1u);
}

// Test: with a dialog open on a page, Escape closes the dialog (answering its cancel) and not
// the page, and Alt+Left does nothing; the next Escape goes back.
TEST_F(SeitenTastatur, EscapeSchliesstErstDenDialogDerSeite) {
  strg(fenster(), GDK_KEY_n);
  auto* seite = oben<ArtikelHinzufuegenSeite>();
  ASSERT_NE(seite, nullptr);
  auto frage = zeigeBestaetigung(
      seite->modale(), BestaetigungsDialog{BestaetigungsDialog::Art::kategorieLoeschen, "Titel",
                                           "Text", "Abbrechen", "L\u00F6schen"});
  laufenBisRuhig();
  ASSERT_NE(seite->modale().oben(), nullptr);
  taste(fenster(), GDK_KEY_Left, GDK_MOD1_MASK);
  EXPECT_EQ(app_->seitenAnzahl(), 2u);
  EXPECT_NE(seite->modale().oben(), nullptr);

  taste(fenster(), GDK_KEY_Escape);
  EXPECT_EQ(seite->modale().oben(), nullptr);
  ASSERT_TRUE(frage.fertig());
  EXPECT_FALSE(frage.ergebnis());
  EXPECT_EQ(app_->seitenAnzahl(), 2u);
  taste(fenster(), GDK_KEY_Escape);
  EXPECT_TRUE(laufenBis([&] { return app_->seitenAnzahl() == 1; }));
}

// Test: Enter confirms a page's dialog with its main button and goes no further (the page
// stays), but never presses a destructive one unasked; Tab moves only through the dialog,
// and Escape then cancels it.
TEST_F(SeitenTastatur, EnterBestaetigtUndTabBleibtImDialog) {
  strg(fenster(), GDK_KEY_n);
  auto* seite = oben<ArtikelHinzufuegenSeite>();
  ASSERT_NE(seite, nullptr);
  auto frage = zeigeFrage(seite->modale(),
                          FrageDialog{"Titel", "Text", {{"weiter", "Weiter"}}, "Abbrechen"});
  laufenBisRuhig();
  taste(fenster(), GDK_KEY_Return);
  ASSERT_TRUE(frage.fertig());
  EXPECT_EQ(frage.ergebnis(), std::optional<std::string>("weiter"));
  EXPECT_EQ(app_->seitenAnzahl(), 2u);

  const BestaetigungsDialog d{BestaetigungsDialog::Art::kategorieLoeschen, "Titel", "Text",
                              "Abbrechen", "L\u00F6schen"};
  auto sicher = zeigeBestaetigung(seite->modale(), d);
  laufenBisRuhig();
  taste(fenster(), GDK_KEY_Return);
  ASSERT_TRUE(sicher.fertig());
  EXPECT_FALSE(sicher.ergebnis());
  EXPECT_EQ(app_->seitenAnzahl(), 2u);

  auto nein = zeigeBestaetigung(seite->modale(), d);
  laufenBisRuhig();
  Modal* modal = seite->modale().oben();
  ASSERT_NE(modal, nullptr);
  for (int i = 0; i < 4; ++i) {
    taste(fenster(), GDK_KEY_Tab);
    Gtk::Widget* fokus = fenster_->get_focus();
    ASSERT_NE(fokus, nullptr);
    EXPECT_TRUE(fokus->is_ancestor(*modal)) << i;
  }
  taste(fenster(), GDK_KEY_Escape);
  ASSERT_TRUE(nein.fertig());
  EXPECT_FALSE(nein.ergebnis());
  EXPECT_EQ(app_->seitenAnzahl(), 2u);
}

// Test: Ctrl+? opens the shortcuts in the interface language, from the list and from a page,
// one window at a time; Escape closes it; over a page's dialog it does not open.
TEST_F(SeitenTastatur, StrgFragezeichenZeigtDieKuerzel) {
  einstellungen_.setAktuelleSprache("en");
  taste(fenster(), GDK_KEY_question, GDK_CONTROL_MASK | GDK_SHIFT_MASK);
  Gtk::Window* kuerzel = offeneTastenkuerzel(fenster());
  ASSERT_NE(kuerzel, nullptr);
  EXPECT_EQ(kuerzel->get_title(), "Keyboard shortcuts");
  EXPECT_TRUE(kuerzel->get_modal());
  EXPECT_EQ(kuerzel->get_transient_for(), fenster_.get());
  const auto titel = kuerzelTitel(*kuerzel);
  EXPECT_EQ(titel, (std::vector<std::string>{"Add item", "Search items", "Undo", "Print",
                                             "Show supermarket 1 to 9", "Help", "Quit",
                                             "Close dialog or go back", "Back",
                                             "A dialog's main button",
                                             "Show keyboard shortcuts"}));
  taste(*kuerzel, GDK_KEY_Escape);
  EXPECT_TRUE(laufenBis([&] { return offeneTastenkuerzel(fenster()) == nullptr; }));
  Gtk::Window* erstes = kuerzel;

  // A closed shortcuts window leaves nothing behind that a new page colour trips over.
  static int gtkKritisch = 0;
  const guint handler = g_log_set_handler(
      "Gtk", G_LOG_LEVEL_CRITICAL, [](const gchar*, GLogLevelFlags, const gchar*, gpointer) { ++gtkKritisch; },
      nullptr);
  seitenFarbeSetzen(Farbe{0xFFE31837});
  laufenBisRuhig();
  g_log_remove_handler("Gtk", handler);
  EXPECT_EQ(gtkKritisch, 0);

  einstellungen_.setAktuelleSprache("pl");
  strg(fenster(), GDK_KEY_n);
  auto* seite = oben<ArtikelHinzufuegenSeite>();
  ASSERT_NE(seite, nullptr);
  taste(fenster(), GDK_KEY_question, GDK_CONTROL_MASK | GDK_SHIFT_MASK);
  kuerzel = offeneTastenkuerzel(fenster());
  ASSERT_NE(kuerzel, nullptr);
  EXPECT_EQ(kuerzel->get_title(), "Skr\u00F3ty klawiszowe");
  EXPECT_EQ(kuerzel, erstes);
  EXPECT_EQ(kuerzelTitel(*kuerzel).front(), "Dodaj artyku\u0142");
  EXPECT_EQ(&zeigeTastenkuerzel(fenster(), "pl"), kuerzel);
  taste(*kuerzel, GDK_KEY_Escape);
  EXPECT_TRUE(laufenBis([&] { return offeneTastenkuerzel(fenster()) == nullptr; }));
  EXPECT_EQ(app_->seitenAnzahl(), 2u);

  auto frage = zeigeBestaetigung(
      seite->modale(), BestaetigungsDialog{BestaetigungsDialog::Art::kategorieLoeschen, "Titel",
                                           "Text", "Abbrechen", "L\u00F6schen"});
  laufenBisRuhig();
  taste(fenster(), GDK_KEY_question, GDK_CONTROL_MASK | GDK_SHIFT_MASK);
  EXPECT_EQ(offeneTastenkuerzel(fenster()), nullptr);
  taste(fenster(), GDK_KEY_Escape);
  EXPECT_TRUE(frage.fertig());
}

}  // namespace
}  // namespace korvella::test
