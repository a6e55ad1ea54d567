// Light and dark while the window is open: the setting on the settings page, GNOME's
// color-scheme key and the settings portal's signal each switch the dark colours on and off,
// and what is drawn follows.
#include <dlfcn.h>

#include "test_artikel_seiten_hilfe.hpp"

#include "erscheinungsbild.hpp"
#include "logik/ml_translator.hpp"
#include "seiten/einstellungen_page.hpp"
#include "seiten/korvella_page.hpp"
#include "thema.hpp"
#include "widgets/listen_app_bar.hpp"
#include "widgets/popup_menue.hpp"

namespace korvella::test {
namespace {

// The bundle's data folder beside the library that holds this code.
std::string bundleDaten() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&themaLaden), &info) == 0 || info.dli_fname == nullptr)
    return "data";
  g_autofree gchar* lib = g_path_get_dirname(info.dli_fname);
  g_autofree gchar* bundle = g_path_get_dirname(lib);
  g_autofree gchar* daten = g_build_filename(bundle, "data", nullptr);
  return daten;
}

bool preferDark() {
  return Gtk::Settings::get_default()->property_gtk_application_prefer_dark_theme().get_value();
}

// Mean brightness 0..255 of a colour.
int helligkeit(const Gdk::RGBA& f) {
  return static_cast<int>((f.get_red() + f.get_green() + f.get_blue()) / 3 * 255);
}

class DunklerStil : public ArtikelSeitenTest {
 protected:
  void SetUp() override {
    // Never the desktop's own settings: the key below is switched for this process only.
    g_setenv("GSETTINGS_BACKEND", "memory", TRUE);
    ArtikelSeitenTest::SetUp();
    static const bool thema = (themaLaden(bundleDaten() + "/theme.css"), true);
    (void)thema;
    MlTranslator::zuruecksetzen();
    bild_ = std::make_unique<Erscheinungsbild>(einstellungen_, bundleDaten() + "/theme-dunkel.css");
    laufenBisRuhig();
  }
  void TearDown() override {
    bild_.reset();
    if (gnome_ != nullptr) {
      g_settings_reset(gnome_, "color-scheme");
      g_object_unref(gnome_);
    }
    ArtikelSeitenTest::TearDown();
    MlTranslator::zuruecksetzen();
  }

  KorvellaPage& liste() {
    auto* l = dynamic_cast<KorvellaPage*>(&app_->aktuelleSeite());
    if (l == nullptr) throw std::runtime_error("the list is not on top");
    return *l;
  }

  // GNOME's key; null when the schema is not installed.
  GSettings* gnome() {
    if (gnome_ != nullptr) return gnome_;
    GSettingsSchemaSource* quelle = g_settings_schema_source_get_default();
    GSettingsSchema* schema =
        quelle ? g_settings_schema_source_lookup(quelle, "org.gnome.desktop.interface", TRUE)
               : nullptr;
    if (schema != nullptr && g_settings_schema_has_key(schema, "color-scheme"))
      gnome_ = g_settings_new_full(schema, nullptr, nullptr);
    if (schema != nullptr) g_settings_schema_unref(schema);
    return gnome_;
  }

  // The named colour as every widget of the window resolves it: theme.css's, or the dark
  // file's while that is on.
  Gdk::RGBA benannt(const char* name) {
    Gdk::RGBA f;
    EXPECT_TRUE(app_->get_style_context()->lookup_color(name, f)) << name;
    return f;
  }

  // The colour drawn at a spot of the window's content.
  int gezeichnet(int x, int y) {
    const int b = app_->get_allocated_width();
    const int h = app_->get_allocated_height();
    auto flaeche = Cairo::ImageSurface::create(Cairo::FORMAT_RGB24, b, h);
    auto cr = Cairo::Context::create(flaeche);
    gtk_widget_draw(GTK_WIDGET(app_->gobj()), cr->cobj());
    flaeche->flush();
    const unsigned char* p = flaeche->get_data() + y * flaeche->get_stride() + x * 4;
    return (p[0] + p[1] + p[2]) / 3;
  }

  // Dark colours on and off, and GTK's own theme in step.
  void erwarteDunkel(bool dunkel, const std::string& wo) {
    EXPECT_EQ(bild_->dunkel(), dunkel) << wo;
    EXPECT_EQ(preferDark(), dunkel) << wo;
    const Gdk::RGBA flaeche = benannt("m3_surface");
    EXPECT_EQ(flaeche.to_string(), dunkel ? "rgb(17,19,24)" : "rgb(249,249,255)") << wo;
  }

  std::unique_ptr<Erscheinungsbild> bild_;
  GSettings* gnome_ = nullptr;
};

// Test choosing "Dunkel" and "Hell" on the settings page switches the open window at once: the
// dark colours come and go, the row's label is drawn light on dark and back, and "System"
// follows the desktop again.
TEST_F(DunklerStil, EinstellungSchaltetOffenesFenster) {
  erwarteDunkel(false, "start");
  liste().appBar().menue().popover().popup();
  laufenBisRuhig();
  druecken(*liste().appBar().menue().zeile("einstellungen"));
  auto* seite = oben<EinstellungenPage>();
  ASSERT_NE(seite, nullptr);
  auto* zeile = seite->auswahl("erscheinungsbild");
  ASSERT_NE(zeile, nullptr);
  ASSERT_TRUE(zeile->is_visible());
  Gtk::Label* titel = nullptr;
  std::vector<Gtk::Label*> labels;
  alleFinden(*zeile, labels);
  for (auto* l : labels)
    if (l->get_text() == "Erscheinungsbild") titel = l;
  ASSERT_NE(titel, nullptr);
  const int hellText = helligkeit(titel->get_style_context()->get_color());
  const int hellGrund = gezeichnet(2, app_->get_allocated_height() - 2);
  EXPECT_LT(hellText, 60);
  EXPECT_GT(hellGrund, 200);

  zeile->auswahl().set_active_id("dunkel");
  laufenBisRuhig();
  EXPECT_EQ(PraeferenzSpeicher::instanz().getString("erscheinungsbild"), "dunkel");
  erwarteDunkel(true, "Dunkel");
  EXPECT_GT(helligkeit(titel->get_style_context()->get_color()), 200);
  EXPECT_LT(gezeichnet(2, app_->get_allocated_height() - 2), 60);

  zeile->auswahl().set_active_id("hell");
  laufenBisRuhig();
  erwarteDunkel(false, "Hell");
  EXPECT_EQ(helligkeit(titel->get_style_context()->get_color()), hellText);
  EXPECT_EQ(gezeichnet(2, app_->get_allocated_height() - 2), hellGrund);

  zeile->auswahl().set_active_id("system");
  laufenBisRuhig();
  erwarteDunkel(false, "System");
}

// Test GNOME's color-scheme key switches the open window while the setting is "System", and
// that "Hell" and "Dunkel" hold against it.
TEST_F(DunklerStil, GnomeSchluesselSchaltetBeiSystem) {
  GSettings* g = gnome();
  if (g == nullptr) GTEST_SKIP() << "org.gnome.desktop.interface color-scheme not installed";
  g_settings_set_string(g, "color-scheme", "prefer-dark");
  laufenBisRuhig();
  erwarteDunkel(true, "prefer-dark");
  EXPECT_EQ(bild_->desktop().gnomeFarbschema, "prefer-dark");

  einstellungen_.setErscheinungsbild("hell");
  laufenBisRuhig();
  erwarteDunkel(false, "Hell against prefer-dark");

  einstellungen_.setErscheinungsbild("system");
  laufenBisRuhig();
  erwarteDunkel(true, "System again");

  g_settings_set_string(g, "color-scheme", "prefer-light");
  laufenBisRuhig();
  erwarteDunkel(false, "prefer-light");

  einstellungen_.setErscheinungsbild("dunkel");
  laufenBisRuhig();
  erwarteDunkel(true, "Dunkel against prefer-light");
}

// Test the settings portal's SettingChanged signal switches the open window, and that it counts
// over GNOME's key once the portal has spoken.
TEST_F(DunklerStil, PortalSignalSchaltet) {
  const char* adresse = g_getenv("DBUS_SESSION_BUS_ADDRESS");
  if (adresse == nullptr) GTEST_SKIP() << "no session bus";
  // A second connection plays the portal: it owns the portal's name and sends its signal.
  g_autoptr(GError) fehler = nullptr;
  g_autoptr(GDBusConnection) portal = g_dbus_connection_new_for_address_sync(
      adresse,
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, &fehler);
  ASSERT_NE(portal, nullptr) << fehler->message;
  g_autoptr(GVariant) name = g_dbus_connection_call_sync(
      portal, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
      "RequestName", g_variant_new("(su)", "org.freedesktop.portal.Desktop", 4u),
      G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, &fehler);
  ASSERT_NE(name, nullptr) << fehler->message;
  auto senden = [&](unsigned wert) {
    ASSERT_TRUE(g_dbus_connection_emit_signal(
        portal, nullptr, "/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings",
        "SettingChanged",
        g_variant_new("(ssv)", "org.freedesktop.appearance", "color-scheme",
                      g_variant_new_uint32(wert)),
        nullptr));
    g_dbus_connection_flush_sync(portal, nullptr, nullptr);
  };

  senden(1);
  EXPECT_TRUE(laufenBis([&] { return bild_->dunkel(); }));
  erwarteDunkel(true, "portal prefers dark");

  if (GSettings* g = gnome()) {
    g_settings_set_string(g, "color-scheme", "prefer-dark");
    laufenBisRuhig();
  }
  senden(2);
  EXPECT_TRUE(laufenBis([&] { return !bild_->dunkel(); }));
  erwarteDunkel(false, "portal prefers light over GNOME's key");
  g_dbus_connection_close_sync(portal, nullptr, nullptr);
}

}  // namespace
}  // namespace korvella::test
