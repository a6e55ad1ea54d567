// The application library's start inside the engine view: what the first frame shows for an
// empty store, a store with settings, and a store that cannot be opened.

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <gtkmm.h>

#include "logik/app_einstellungen.hpp"
#include "hilfe/hauptschleife.hpp"
#include "korvella_app.hpp"
#include "korvella_engine/einstieg.h"
#include "korvella_engine/view.h"
#include "logik/daten_sperre.hpp"
#include "logik/praeferenz_schluessel.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "main.hpp"
#include "seiten/korvella_page.hpp"
#include "testhilfe/temp_verzeichnis.hpp"
#include "logik/ml_translator.hpp"
#include "widgets/fortschrittskreis.hpp"
#include "widgets/start_fehler.hpp"

namespace korvella {
namespace {

// The bundle's data/ beside the lib/ that holds the application library this test runs.
std::string bundleDaten() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&korvella_einstieg), &info) == 0 || info.dli_fname == nullptr)
    return "data";
  g_autofree gchar* lib = g_path_get_dirname(info.dli_fname);
  g_autofree gchar* bundle = g_path_get_dirname(lib);
  g_autofree gchar* daten = g_build_filename(bundle, "data", nullptr);
  return daten;
}

// One start of the real entry routine in a window, as the program does it.
class Start : public ::testing::Test {
 protected:
  void SetUp() override {
    test::gtkStarten();
    ::setenv("KORVELLA_GEHEIMNISSE", "datei", 1);
    PraeferenzSpeicher::instanzSchliessen();
    MlTranslator::zuruecksetzen();
  }

  void TearDown() override {
    if (fenster_ != nullptr) gtk_widget_destroy(fenster_);
    test::laufenBisRuhig();
    PraeferenzSpeicher::instanzSchliessen();
    MlTranslator::zuruecksetzen();
  }

  std::filesystem::path speicherDatei() const {
    return daten_.pfad() / PraeferenzSpeicher::kDateiname;
  }

  // Runs the start up to the first frame; the root is what the entry routine built.
  Gtk::Widget& starten() {
    korvella_engine_einstieg_ersetzen(korvella_einstieg);
    fenster_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(fenster_), 1280, 720);
    g_autoptr(KorvellaProjekt) projekt = korvella_projekt_new();
    korvella_projekt_set_daten_pfad(projekt, bundleDaten().c_str());
    auto* view = korvella_view_new(projekt);
    gtk_widget_show(GTK_WIDGET(view));
    gtk_container_add(GTK_CONTAINER(fenster_), GTK_WIDGET(view));
    g_signal_connect(view, "first-frame", G_CALLBACK(+[](KorvellaView* v, gpointer self) {
                       static_cast<Start*>(self)->ersterFrame(v);
                     }),
                     this);
    gtk_widget_realize(GTK_WIDGET(view));
    EXPECT_TRUE(test::laufenBis([&] { return wurzel_ != nullptr; }));
    return *wurzel_;
  }

  // What the first frame shows: read at that moment, before anything else runs.
  virtual void ersterFrame(KorvellaView* view) {
    g_autoptr(GList) kinder = gtk_container_get_children(GTK_CONTAINER(view));
    wurzel_ = Glib::wrap(GTK_WIDGET(kinder->data));
    if (auto* app = dynamic_cast<KorvellaApp*>(wurzel_))
      spracheBeimErstenFrame_ = app->einstellungen.aktuelleSprache();
    gtk_widget_show(fenster_);
  }

  test::TempDatenVerzeichnis daten_;
  GtkWidget* fenster_ = nullptr;
  Gtk::Widget* wurzel_ = nullptr;
  std::string spracheBeimErstenFrame_;
};

TEST_F(Start, LeererSpeicherZeigtDieStartseiteMitFortschrittskreisImThema) {
  auto* app = dynamic_cast<KorvellaApp*>(&starten());
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(spracheBeimErstenFrame_, "de");
  EXPECT_STREQ(g_get_application_name(), "korvella");

  ASSERT_EQ(app->seitenAnzahl(), 1u);
  // The home page is the shopping list; until its lists are loaded it shows the indicator.
  auto* seite = dynamic_cast<KorvellaPage*>(&app->aktuelleSeite());
  ASSERT_NE(seite, nullptr);
  auto* kreis = &seite->ladeKreis();
  EXPECT_EQ(kreis->get_halign(), Gtk::ALIGN_CENTER);
  EXPECT_EQ(kreis->get_valign(), Gtk::ALIGN_CENTER);
  EXPECT_TRUE(kreis->get_mapped());

  // The generated scheme's surface colour: the theme file was found and applied.
  GdkRGBA flaeche;
  GdkRGBA* farbe = nullptr;
  gtk_style_context_get(app->get_style_context()->gobj(), GTK_STATE_FLAG_NORMAL,
                        "background-color", &farbe, nullptr);
  ASSERT_NE(farbe, nullptr);
  ASSERT_TRUE(gdk_rgba_parse(&flaeche, "#f9f9ff"));
  EXPECT_TRUE(gdk_rgba_equal(farbe, &flaeche)) << gdk_rgba_to_string(farbe);
  gdk_rgba_free(farbe);
}

TEST_F(Start, GespeicherteSpracheGiltSchonImErstenFrame) {
  {
    PraeferenzSpeicher prefs(speicherDatei());
    prefs.setString(schluessel::kSprache, "pl");
  }
  ASSERT_NE(dynamic_cast<KorvellaApp*>(&starten()), nullptr);
  EXPECT_EQ(spracheBeimErstenFrame_, "pl");
}

TEST_F(Start, UnlesbarerSpeicherZeigtDieDateiUndBleibtUnveraendert) {
  const std::string inhalt = "kein SQLite, sondern ein Zettel\n";
  test::dateiSchreiben(speicherDatei(), inhalt);

  auto* fehler = dynamic_cast<StartFehler*>(&starten());
  ASSERT_NE(fehler, nullptr);
  const std::string meldung = fehler->meldung().get_text();
  EXPECT_NE(meldung.find(speicherDatei().string()), std::string::npos) << meldung;
  EXPECT_TRUE(fehler->get_mapped());
  test::laufenBisRuhig();
  EXPECT_EQ(test::dateiLesen(speicherDatei()), inhalt);
}

// A second window on data another process owns: a message in the stored language, a button
// that closes the window, and not one byte written.
TEST_F(Start, FremdGesperrteDatenZeigenDieMeldungUndSchreibenNichts) {
  {
    PraeferenzSpeicher prefs(speicherDatei());
    prefs.setString(schluessel::kSprache, "en");
    prefs.setString("korvella_x", "[]");
  }
  auto besitzer = DatenSperre::nehmen(daten_.pfad());
  ASSERT_NE(besitzer, nullptr);
  auto dateien = [&] {
    std::map<std::string, std::string> inhalt;
    for (const auto& e : std::filesystem::directory_iterator(daten_.pfad()))
      inhalt[e.path().filename().string()] =
          e.is_regular_file() ? test::dateiLesen(e.path()) : std::string("<dir>");
    return inhalt;
  };
  const auto vorher = dateien();

  auto* meldung = dynamic_cast<StartFehler*>(&starten());
  ASSERT_NE(meldung, nullptr);
  EXPECT_EQ(meldung->titel().get_text(), "korvella is already open with this data");
  ASSERT_NE(meldung->schliessenKnopf(), nullptr);
  EXPECT_EQ(meldung->schliessenKnopf()->get_label(), "Close window");
  test::laufenBisRuhig();
  EXPECT_TRUE(meldung->schliessenKnopf()->get_mapped());

  bool zu = false;
  g_signal_connect(fenster_, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer z) {
                     *static_cast<bool*>(z) = true;
                   }),
                   &zu);
  meldung->schliessenKnopf()->clicked();
  test::laufenBisRuhig();
  EXPECT_TRUE(zu);
  if (zu) fenster_ = nullptr;
  EXPECT_EQ(dateien(), vorher);
}

TEST_F(Start, DasErsteFensterBesitztDieDaten) {
  ASSERT_NE(dynamic_cast<KorvellaApp*>(&starten()), nullptr);
  EXPECT_TRUE(DatenSperre::vergeben(daten_.pfad()));
}

}  // namespace
}  // namespace korvella
