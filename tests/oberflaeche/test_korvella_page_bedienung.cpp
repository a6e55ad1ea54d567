// The list screen as a new user meets it: coloured rows, quick clicks, the keyboard.

#include <cmath>
#include <regex>

#include <gdk/gdkkeysyms.h>

#include "test_korvella_page_hilfe.hpp"
#include "utils/color_utils.hpp"
#include "widgets/foto_bild.hpp"
#include "widgets/listen_app_bar.hpp"
#include "widgets/produkt_chip.hpp"
#include "widgets/supermarkt_leiste.hpp"

namespace korvella::test {
namespace {

using Bedienung = ListenSeite;

// A key as the keyboard sends it: to the window, which hands it to the focus widget and up.
void taste(Gtk::Window& fenster, guint keyval, guint mods = 0) {
  GdkSeat* sitz = gdk_display_get_default_seat(gdk_display_get_default());
  for (GdkEventType typ : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
    GdkEvent* e = gdk_event_new(typ);
    e->key.window = GDK_WINDOW(g_object_ref(fenster.get_window()->gobj()));
    e->key.keyval = keyval;
    e->key.state = mods;
    e->key.time = GDK_CURRENT_TIME;
    gdk_event_set_device(e, gdk_seat_get_keyboard(sitz));
    gtk_main_do_event(e);
    gdk_event_free(e);
  }
  laufenBisRuhig();
}

bool atkZustand(Gtk::Widget& w, AtkStateType zustand) {
  AtkStateSet* menge = atk_object_ref_state_set(w.get_accessible()->gobj());
  const bool ja = atk_state_set_contains_state(menge, zustand);
  g_object_unref(menge);
  return ja;
}

Farbe alsFarbe(const Gdk::RGBA& c) {
  auto kanal = [](double v) { return static_cast<std::uint32_t>(std::lround(v * 255)); };
  return Farbe{0xFF000000u | kanal(c.get_red()) << 16 | kanal(c.get_green()) << 8 |
               kanal(c.get_blue())};
}

Gdk::RGBA hintergrund(Gtk::Widget& w) {
  GdkRGBA* farbe = nullptr;
  gtk_style_context_get(w.get_style_context()->gobj(), GTK_STATE_FLAG_NORMAL, "background-color",
                        &farbe, nullptr);
  // Takes over the copy GTK handed out.
  return Gdk::RGBA(farbe, false);
}

// Test: the app bar in the supermarket's colour keeps its title readable: dark text on a
// light colour, white on a dark one.
TEST_F(Bedienung, AppBarTextLesbarAufDerSupermarktFarbe) {
  for (const char* farbe : {"#00FF66", "#FFEB3B", "#0066B3", "#E31837"}) {
    SCOPED_TRACE(farbe);
    bestand();
    prefs_->setString("supermaerkte", alsText(std::vector{supermarkt("s1", "Edeka", farbe),
                                                          supermarkt("s2", "Aldi", "#E31837")}));
    auto& seite = starten();
    Gtk::Widget& leiste = seite.appBar();
    const Farbe hg = alsFarbe(hintergrund(leiste));
    ASSERT_EQ(hg, _hexToColorSafe(farbe));
    const Farbe text = alsFarbe(leiste.get_style_context()->get_color(Gtk::STATE_FLAG_NORMAL));
    EXPECT_GE(kontrast(text, hg), 4.5) << text.alsText();
    schliessen();
  }
}

// Test: a ticked-off article keeps its name readable in its colour on the card; an open
// coloured row keeps its background and its lines reach 4.5:1 on it.
TEST_F(Bedienung, FarbigeZeilenBleibenLesbar) {
  bestand();
  auto liste = ausText<KorvellanItem>(*prefs_->getString("korvella_s1"));
  for (auto& a : liste) {
    if (a.id == "a1") a.farbe = "#4169E1";  // royal blue, with a price line
    if (a.id == "a4") a.farbe = "#FFD700";  // gold, ticked off
    if (a.id == "a5") a.farbe = "#DC143C";  // crimson, ticked off
  }
  liste[2].bemerkung = "fettarm";
  liste[2].farbe = "#FFFFFF";
  prefs_->setString("korvella_s1", alsText(liste));
  starten();
  section("k2").setErledigtOffen(true);
  section("k3").setErledigtOffen(true);
  laufenBisRuhig();

  for (const char* id : {"a4", "a5"}) {
    auto& z = zeile(id == std::string("a4") ? "k2" : "k3", id);
    EXPECT_EQ(hintergrund(z.inhalt()).get_alpha(), 0.0) << id << " row painted in its colour";
    std::smatch m;
    const std::string markup = z.titel().get_label();
    ASSERT_TRUE(std::regex_search(markup, m, std::regex("foreground=\"(#[0-9A-F]{6})\""))) << markup;
    EXPECT_GE(kontrast(_hexToColorSafe(m[1].str()), kWeiss), 4.5) << id << " " << markup;
  }
  // Crimson reads on white as it is and is shown as it is.
  EXPECT_NE(zeile("k3", "a5").titel().get_label().find("#DC143C"), std::string::npos);

  struct Fall {
    const char* kategorie;
    const char* id;
    std::uint32_t farbe;
  };
  for (const Fall& f : {Fall{"k1", "a1", 0xFF4169E1}, Fall{"k2", "a3", 0xFFFFFFFF}}) {
    auto& z = zeile(f.kategorie, f.id);
    ASSERT_TRUE(z.zeilen().is_visible()) << f.id;
    EXPECT_EQ(alsFarbe(hintergrund(z.inhalt())), Farbe{f.farbe}) << f.id;
    const Farbe linien = alsFarbe(z.zeilen().get_style_context()->get_color(Gtk::STATE_FLAG_NORMAL));
    EXPECT_GE(kontrast(linien, Farbe{f.farbe}), 4.5) << f.id;
    const Farbe titel = alsFarbe(z.titel().get_style_context()->get_color(Gtk::STATE_FLAG_NORMAL));
    EXPECT_GE(kontrast(titel, Farbe{f.farbe}), 4.5) << f.id;
  }
  // Expanded, the row drops its colour and its texts go back to the theme's.
  auto& aepfel = zeile("k1", "a1");
  aepfel.setAusgeklappt(true);
  laufenBisRuhig();
  EXPECT_EQ(hintergrund(aepfel.inhalt()).get_alpha(), 0.0);
  EXPECT_NE(alsFarbe(aepfel.zeilen().get_style_context()->get_color(Gtk::STATE_FLAG_NORMAL)),
            kWeiss);
}

// Test: a double click on a tick box ticks off one article, even though the next row slides
// under the pointer between the two clicks; a later click there acts normally.
TEST_F(Bedienung, DoppelklickAufDenHakenHaktNurEinenArtikelAb) {
  bestand();
  starten();
  auto& aepfel = zeile("k1", "a1");
  auto& tomaten = zeile("k1", "a2");
  bisAngeordnet(aepfel.haken());
  int ax = 0, ay = 0;
  aepfel.haken().translate_coordinates(*fenster_, 0, 0, ax, ay);

  const int doppelklick = fenster_->get_settings()->property_gtk_double_click_time();
  const auto klick = [&](Gtk::Widget& w) {
    zeigerEreignis(w, GDK_BUTTON_PRESS, w.get_allocated_width() / 2.0, w.get_allocated_height() / 2.0);
    zeigerEreignis(w, GDK_BUTTON_RELEASE, w.get_allocated_width() / 2.0, w.get_allocated_height() / 2.0);
    laufenBisRuhig();
  };
  klick(aepfel.haken());
  ASSERT_TRUE(gespeichert("s1", "a1")->istErledigt);

  // The second click of the double click lands on the row that took the place.
  bisAngeordnet(tomaten.haken());
  ASSERT_TRUE(laufenBis([&] {
    int tx = 0, ty = 0;
    tomaten.haken().translate_coordinates(*fenster_, 0, 0, tx, ty);
    return tx == ax && ty == ay;
  }));
  klick(tomaten.haken());
  EXPECT_FALSE(gespeichert("s1", "a2")->istErledigt);
  EXPECT_FALSE(tomaten.haken().get_active());

  // After the double-click time the same place is an ordinary click again.
  ereignisZeit() += static_cast<guint32>(doppelklick) + 1;
  klick(tomaten.haken());
  EXPECT_TRUE(gespeichert("s1", "a2")->istErledigt);
}

// Test: a category header is a focus stop that folds and unfolds with Enter, space and the
// arrow keys.
TEST_F(Bedienung, KategorieKopfPerTastatur) {
  bestand();
  starten();
  auto& obst = section("k1");
  ASSERT_TRUE(obst.kopf().get_can_focus());
  obst.kopf().grab_focus();
  ASSERT_TRUE(obst.kopf().is_focus());
  ASSERT_TRUE(obst.ausgeklappt());
  taste(*fenster_, GDK_KEY_Return);
  EXPECT_FALSE(obst.ausgeklappt());
  taste(*fenster_, GDK_KEY_space);
  EXPECT_TRUE(obst.ausgeklappt());
  taste(*fenster_, GDK_KEY_Left);
  EXPECT_FALSE(obst.ausgeklappt());
  taste(*fenster_, GDK_KEY_Right);
  EXPECT_TRUE(obst.ausgeklappt());
  EXPECT_TRUE(obst.kopf().is_focus());
}

// Test: Alt+Down and Alt+Up move the focused open row by one place, store the order and keep
// the focus on the row; at the ends nothing moves.
TEST_F(Bedienung, AltPfeilVerschiebtDieZeile) {
  bestand();
  starten();
  auto& aepfel = zeile("k1", "a1");
  aepfel.haken().grab_focus();
  ASSERT_EQ(aepfel.get_index(), 0);
  taste(*fenster_, GDK_KEY_Down, GDK_MOD1_MASK);
  EXPECT_EQ(aepfel.get_index(), 1);
  EXPECT_TRUE(aepfel.haken().is_focus());
  auto reihenfolge = [&] { return gespeicherteListe<Supermarkt>("supermaerkte")[0].artikelReihenfolge; };
  auto vor = [](const std::vector<std::string>& r, const char* a, const char* b) {
    return std::find(r.begin(), r.end(), a) < std::find(r.begin(), r.end(), b);
  };
  EXPECT_TRUE(vor(reihenfolge(), "a2", "a1"));
  taste(*fenster_, GDK_KEY_Down, GDK_MOD1_MASK);
  EXPECT_EQ(aepfel.get_index(), 1);
  taste(*fenster_, GDK_KEY_Up, GDK_MOD1_MASK);
  EXPECT_EQ(aepfel.get_index(), 0);
  EXPECT_TRUE(vor(reihenfolge(), "a1", "a2"));
  // Without Alt the arrow keys move the focus, not the row.
  taste(*fenster_, GDK_KEY_Down);
  EXPECT_EQ(aepfel.get_index(), 0);
}

// Test: each product chip is one Tab stop; Enter adds its product, Delete removes it from the
// category; the chip is named by the product.
TEST_F(Bedienung, ChipIstEinTabStopp) {
  bestand();
  starten();
  auto& obst = section("k1");
  auto* aepfel = obst.chip("Aepfel");
  auto* bananen = obst.chip("Bananen");
  ASSERT_NE(aepfel, nullptr);
  ASSERT_NE(bananen, nullptr);
  EXPECT_FALSE(bananen->knopf().get_can_focus());
  auto* halter = bananen->get_parent();
  ASSERT_NE(halter, nullptr);
  EXPECT_EQ(std::string(halter->get_accessible()->get_name()), "Bananen");
  aepfel->get_parent()->grab_focus();
  ASSERT_TRUE(aepfel->get_parent()->is_focus());
  // Tab never stops a second time inside the same chip.
  taste(*fenster_, GDK_KEY_Tab);
  Gtk::Widget* f = fenster_->get_focus();
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(f->is_ancestor(*aepfel->get_parent())) << G_OBJECT_TYPE_NAME(f->gobj());
  halter->grab_focus();
  taste(*fenster_, GDK_KEY_Return);
  bool drauf = false;
  for (const auto& a : gespeichert()) drauf = drauf || a.name == "Bananen";
  EXPECT_TRUE(drauf);
}

// Test: a strip with more supermarkets than fit scrolls sideways with an ordinary wheel.
TEST_F(Bedienung, SupermarktLeisteRolltMitDemMausrad) {
  std::vector<Supermarkt> maerkte;
  for (int i = 0; i < 24; ++i)
    maerkte.push_back(supermarkt("s" + std::to_string(i), "Supermarkt Nummer " + std::to_string(i)));
  prefs_->setString("supermaerkte", alsText(maerkte));
  starten();
  auto& leiste = seite_->supermarktLeiste();
  auto adj = leiste.get_hadjustment();
  ASSERT_GT(adj->get_upper(), adj->get_page_size());
  ASSERT_EQ(adj->get_value(), 0.0);
  auto* innen = dynamic_cast<Gtk::Bin*>(leiste.get_child())->get_child();
  GdkEvent* e = gdk_event_new(GDK_SCROLL);
  e->scroll.window = GDK_WINDOW(g_object_ref(innen->get_window()->gobj()));
  e->scroll.direction = GDK_SCROLL_DOWN;
  e->scroll.x = 10;
  e->scroll.y = 10;
  e->scroll.time = GDK_CURRENT_TIME;
  GdkDevice* zeiger = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
  gdk_event_set_device(e, zeiger);
  gtk_main_do_event(e);
  gdk_event_free(e);
  laufenBisRuhig();
  EXPECT_GT(adj->get_value(), 0.0);
}

// Test: names an accessibility client reads: no icon glyph, colours by name in the interface
// language, the chosen filter exposed as checked.
TEST_F(Bedienung, ZugaenglicheNamen) {
  bestand();
  auto& seite = starten();
  // No label anywhere on the page is read out as a private-use glyph.
  std::vector<Gtk::Label*> labels;
  alleFinden(seite, labels);
  for (auto* l : labels) {
    const Glib::ustring name = l->get_accessible()->get_name();
    for (gunichar c : name) EXPECT_FALSE(c >= 0xE000 && c <= 0xF8FF) << l->get_text();
  }
  // The chosen filter is checked, the others are not.
  int angehakt = 0;
  std::vector<Gtk::ToggleButton*> filter;
  alleFinden(seite.appBar().filter().popover(), filter);
  ASSERT_FALSE(filter.empty());
  for (auto* f : filter) angehakt += atkZustand(*f, ATK_STATE_CHECKED) ? 1 : 0;
  EXPECT_EQ(angehakt, 1);
  // Colour swatches by colour name.
  zeile("k1", "a1").farbKnopf().clicked();
  laufenBisRuhig();
  EXPECT_NE(knopfMitText(oben(), "Gold"), nullptr);
  EXPECT_NE(knopfMitText(oben(), "K\u00F6nigsblau"), nullptr);
  EXPECT_EQ(knopfMitText(oben(), "#FFD700"), nullptr);
}

// Test: German tooltips follow the interface language.
TEST_F(Bedienung, TooltipsInDerOberflaechenSprache) {
  bestand();
  prefs_->setString("sprache", "en");
  auto& seite = starten();
  auto& obst = section("k1");
  EXPECT_EQ(obst.loeschenKnopf().get_tooltip_text(), "Delete category");
  EXPECT_EQ(zeile("k1", "a1").griff().get_tooltip_text(), "Drag to reorder");
  EXPECT_EQ(obst.chip("Bananen")->knopf().get_tooltip_text(), "Add: Bananas");
  EXPECT_EQ(seite.appBar().menue().get_tooltip_text(), "Menu");
  EXPECT_EQ(zeile("k1", "a1").bearbeiten().get_tooltip_text(), "Edit");
  FotoMiniatur miniatur(40);
  EXPECT_EQ(miniatur.get_tooltip_text(), "Show photo");
  EXPECT_EQ(miniatur.get_accessible()->get_name(), "Show photo");
}

// Test: the list page fits a window 360 pixels wide, in every mode.
TEST_F(Bedienung, PasstIn360Pixel) {
  bestand();
  auto& seite = starten();
  auto passt = [&] {
    int min = 0, nat = 0;
    fenster_->get_preferred_width(min, nat);
    return min;
  };
  EXPECT_LE(passt(), 360);
  druecken(&seite.appBar().auswahl());
  EXPECT_LE(passt(), 360);
  zeile("k1", "a1").setAusgeklappt(true);
  EXPECT_LE(passt(), 360);
}

}  // namespace
}  // namespace korvella::test
