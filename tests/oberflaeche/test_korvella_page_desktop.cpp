// The shopping-list page as a desktop program: printing from the main menu through the
// printing plugin, and taking a deletion back from its message.

#include "test_korvella_page_hilfe.hpp"

#include <cairo.h>

#include "hilfe/tasten.hpp"
#include "korvella_engine/dienste.hpp"
#include "widgets/kurznachricht.hpp"
#include "widgets/listen_app_bar.hpp"

namespace korvella::test {
namespace {

using Desktop = ListenSeite;

// Records the pages it is asked to print instead of opening the print dialog.
struct FakeDrucken : engine::Drucken {
  void druckeText(GtkWindow*, const std::string&, const std::string&) override {}
  void druckeSeiten(GtkWindow*, Seiten s) override { auftraege.push_back(std::move(s)); }
  std::vector<Seiten> auftraege;
};

// Test: "Drucken" is the main menu's last entry; it hands the printing plugin the shown
// supermarket's list, laid out for the printable area the dialog gives and drawn on request.
TEST_F(Desktop, DruckenAusDemMenueGehtAnDasDruckPlugin) {
  auto drucken = std::make_shared<FakeDrucken>();
  engine::pluginSetzen(engine::Drucken::kName, drucken);
  bestand();
  auto& seite = starten();
  auto& menue = seite.appBar().menue();
  ASSERT_NE(menue.zeile("drucken"), nullptr);
  druecken(menue.zeile("drucken"));
  ASSERT_EQ(drucken->auftraege.size(), 1u);
  auto& auftrag = drucken->auftraege[0];
  EXPECT_EQ(auftrag.titel.rfind("Edeka \u2013 Einkaufsliste", 0), 0u) << auftrag.titel;
  EXPECT_EQ(auftrag.aufteilen(523, 770), 1);

  cairo_surface_t* flaeche = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 523, 770);
  cairo_t* cr = cairo_create(flaeche);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  auftrag.zeichnen(cr, 0);
  cairo_surface_flush(flaeche);
  // Something dark was drawn: the title, the boxes, the articles.
  const unsigned char* pixel = cairo_image_surface_get_data(flaeche);
  const int schritt = cairo_image_surface_get_stride(flaeche);
  int dunkel = 0;
  for (int y = 0; y < 770; ++y)
    for (int x = 0; x < 523; ++x)
      if (pixel[y * schritt + x * 4] < 100) ++dunkel;
  EXPECT_GT(dunkel, 500);
  cairo_destroy(cr);
  cairo_surface_destroy(flaeche);
  engine::pluginsLeeren();
}

// Test: without a printing plugin the entry says so instead of doing nothing.
TEST_F(Desktop, OhneDruckPluginEineNachricht) {
  engine::pluginsLeeren();
  bestand();
  auto& seite = starten();
  druecken(seite.appBar().menue().zeile("drucken"));
  EXPECT_TRUE(zeigtText(seite, "Drucken ist hier nicht verf\u00FCgbar"));
}

// Test: in a short window the main menu scrolls: Tab reaches "Drucken", its last line, and it
// is then drawn inside the window, not below its edge.
TEST_F(Desktop, HauptmenueRolltImNiedrigenFenster) {
  for (int hoehe : {720, 500}) {
    SCOPED_TRACE(hoehe);
    bestand();
    auto& seite = starten();
    fenster_->resize(1280, hoehe);
    ASSERT_TRUE(laufenBis([&] { return fenster_->get_allocated_height() == hoehe; }));
    auto& menue = seite.appBar().menue();
    tippen(menue);
    ASSERT_TRUE(laufenBis([&] { return menue.popover().get_mapped(); }));
    // Its tooltip does not cover the open menu.
    EXPECT_FALSE(menue.get_has_tooltip());
    Gtk::Button* drucken = menue.zeile("drucken");
    ASSERT_NE(drucken, nullptr);
    for (int i = 0; i < 40 && !drucken->is_focus(); ++i) taste(menue.popover(), GDK_KEY_Tab);
    GtkWidget* fokus = gtk_window_get_focus(fenster_->gobj());
    ASSERT_TRUE(drucken->is_focus()) << (fokus ? gtk_widget_get_name(fokus) : "no focus");
    laufenBisRuhig();
    int x = 0;
    int y = 0;
    ASSERT_TRUE(drucken->translate_coordinates(*fenster_, 0, 0, x, y));
    EXPECT_GE(y, 0);
    EXPECT_LE(y + drucken->get_allocated_height(), hoehe);
    int px = 0;
    int py = 0;
    ASSERT_TRUE(menue.popover().translate_coordinates(*fenster_, 0, 0, px, py));
    EXPECT_LE(py + menue.popover().get_allocated_height(), hoehe);
    taste(menue.popover(), GDK_KEY_Escape);
    EXPECT_TRUE(laufenBis([&] { return !menue.popover().get_visible(); }));
    EXPECT_TRUE(menue.get_has_tooltip());
    schliessen();
  }
}

// Test: unfolding rows in a 380 px window keeps the window's width.
TEST_F(Desktop, AufgeklappteZeileMachtDasFensterNichtBreiter) {
  bestand();
  starten();
  fenster_->resize(380, 700);
  ASSERT_TRUE(laufenBis([&] { return fenster_->get_allocated_width() == 380; }));
  for (const char* id : {"a2", "a3"}) {
    SCOPED_TRACE(id);
    auto& z = zeile(id == std::string("a2") ? "k1" : "k2", id);
    // The row is named by its article for a screen reader.
    EXPECT_EQ(z.get_accessible()->get_name(), id == std::string("a2") ? "1 x Tomaten" : "1 x Milch");
    tippen(z.wisch());
    ASSERT_TRUE(z.ausgeklappt());
    laufenBisRuhig();
    EXPECT_EQ(fenster_->get_allocated_width(), 380);
    EXPECT_LE(z.get_allocated_width(), 380);
  }
}

// Test: swiping an article away shows its message with "Rückgängig"; pressing it brings the
// article back at its place with its id, on screen and in the store, and closes the message.
TEST_F(Desktop, RueckgaengigBringtDenGewischtenArtikelZurueck) {
  bestand();
  auto& seite = starten();
  const auto vorher = gespeichert("s1");
  wischen(zeile("k1", "a2").wisch(), -400);
  ASSERT_EQ(section("k1").zeile("a2"), nullptr);
  ASSERT_EQ(gespeichert("s1").size(), 4u);
  EXPECT_EQ(seite.nachrichten().aktuellerText(), "\"Tomaten\" gel\u00F6scht");
  Gtk::Button& knopf = seite.nachrichten().aktionKnopf();
  ASSERT_TRUE(knopf.is_visible());
  EXPECT_EQ(knopf.get_label(), "R\u00FCckg\u00E4ngig");

  druecken(&knopf);
  EXPECT_NE(section("k1").zeile("a2"), nullptr);
  EXPECT_EQ(gespeichert("s1"), vorher);
  EXPECT_TRUE(laufenBis([&] { return seite.nachrichten().aktuellerText().empty(); }));
  // Once done, it cannot be done twice.
  EXPECT_FALSE(seite.rueckgaengig());
}

// Test: the window goes away while the main menu is open with the focus on one of its lines,
// at once or the close button's way: no GTK critical (the window once kept pointing at a freed
// button and complained at its next focus change).
TEST_F(Desktop, FensterSchliesstBeiOffenemMenue) {
  for (bool schliessenWieDerKnopf : {true, false}) {
    SCOPED_TRACE(schliessenWieDerKnopf);
    bestand();
    auto& seite = starten();
    auto& menue = seite.appBar().menue();
    tippen(menue);
    ASSERT_TRUE(laufenBis([&] { return menue.popover().get_mapped(); }));
    taste(menue.popover(), GDK_KEY_Tab);
    GtkWidget* fokus = gtk_window_get_focus(fenster_->gobj());
    ASSERT_NE(fokus, nullptr);
    ASSERT_TRUE(gtk_widget_is_ancestor(fokus, GTK_WIDGET(menue.popover().gobj())));
    if (schliessenWieDerKnopf) {
      // The close button's way: the window destroys itself.
      gtk_window_close(fenster_->gobj());
      laufenBisRuhig();
    }
    schliessen();
  }
}

}  // namespace
}  // namespace korvella::test

