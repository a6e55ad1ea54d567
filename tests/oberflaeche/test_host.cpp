// The program's application object: arguments, registration, title bar, and that the window
// appears only with the first frame. The application library is replaced by a stand-in entry
// routine, so these run without the real core.

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "korvella_engine/dienste.hpp"
#include "korvella_engine/einstieg.h"
#include "korvella_engine/view.h"
#include "my_application.h"
#include "testhilfe/temp_verzeichnis.hpp"
#include "version.hpp"

namespace {

namespace engine = korvella::engine;

// What one run saw.
struct Lauf {
  bool einstiegGelaufen = false;
  std::vector<std::string> argumente;
  int ersteFrames = 0;
  bool fensterSichtbarBeimErstenFrame = false;
  bool ersterFrameVorDemAbbilden = false;
  std::function<void(GtkWindow*)> pruefen;
};
Lauf* lauf = nullptr;

int standInEinstieg(const gchar* const* argumente) {
  lauf->einstiegGelaufen = true;
  for (auto* a = argumente; *a != nullptr; ++a) lauf->argumente.emplace_back(*a);
  korvella_engine_run_app(gtk_label_new("Wurzel"));
  return 0;
}

void ersterFrame(KorvellaView* view, gpointer) {
  ++lauf->ersteFrames;
  lauf->fensterSichtbarBeimErstenFrame =
      gtk_widget_get_visible(gtk_widget_get_toplevel(GTK_WIDGET(view)));
}

// Connected before the host's own handler: the view is added to the window first.
void kindHinzu(GtkContainer*, GtkWidget* kind, gpointer) {
  if (KORVELLA_IS_VIEW(kind)) g_signal_connect(kind, "first-frame", G_CALLBACK(ersterFrame), nullptr);
}

gboolean pruefenUndSchliessen(gpointer fenster) {
  if (lauf->pruefen) lauf->pruefen(GTK_WINDOW(fenster));
  // The last window going ends the run, as when the user closes it.
  gtk_widget_destroy(GTK_WIDGET(fenster));
  return G_SOURCE_REMOVE;
}

gboolean abgebildet(GtkWidget* fenster, GdkEvent*, gpointer) {
  lauf->ersterFrameVorDemAbbilden = lauf->ersteFrames == 1;
  g_idle_add(pruefenUndSchliessen, fenster);
  return FALSE;
}

void fensterHinzu(GtkApplication*, GtkWindow* fenster, gpointer) {
  g_signal_connect(fenster, "add", G_CALLBACK(kindHinzu), nullptr);
  g_signal_connect(fenster, "map-event", G_CALLBACK(abgebildet), nullptr);
}

// Runs the application as `korvellapp ARGS...` on the data directory the environment names
// and returns its exit status.
int laufen(Lauf& l, std::vector<std::string> args, const MyApplicationUmgebung* umgebung = nullptr) {
  lauf = &l;
  korvella_engine_einstieg_ersetzen(standInEinstieg);
  args.insert(args.begin(), "korvellapp");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  g_autoptr(MyApplication) app = my_application_new();
  if (umgebung != nullptr) my_application_set_umgebung(app, umgebung);
  g_signal_connect(app, "window-added", G_CALLBACK(fensterHinzu), nullptr);
  int status = g_application_run(G_APPLICATION(app), static_cast<int>(args.size()), argv.data());
  lauf = nullptr;
  return status;
}

// The same with a data directory of its own, and with it its own name on the bus the test
// processes share.
int starten(Lauf& l, std::vector<std::string> args, const MyApplicationUmgebung* umgebung = nullptr) {
  korvella::test::TempDatenVerzeichnis daten;
  return laufen(l, std::move(args), umgebung);
}

TEST(Anwendung, ReichtGenauDieArgumenteNachDemProgrammnamenWeiter) {
  struct Fall {
    std::vector<std::string> argumente;
    std::vector<std::string> erwartet;
  };
  for (const Fall& fall : {Fall{{}, {}}, Fall{{"a", "b", "c"}, {"a", "b", "c"}},
                           Fall{{"--", "--hilfe", "mit leerzeichen", ""},
                                {"--hilfe", "mit leerzeichen", ""}}}) {
    Lauf l;
    EXPECT_EQ(starten(l, fall.argumente), 0);
    EXPECT_TRUE(l.einstiegGelaufen);
    EXPECT_EQ(l.argumente, fall.erwartet);
  }
}

// What GApplication's option handling prints, on either stream.
std::string* gedruckt = nullptr;
void druckMerken(const gchar* text) { *gedruckt += text; }

struct Ausgabe {
  std::string text;
  Ausgabe() {
    gedruckt = &text;
    g_set_print_handler(druckMerken);
    g_set_printerr_handler(druckMerken);
  }
  ~Ausgabe() {
    g_set_print_handler(nullptr);
    g_set_printerr_handler(nullptr);
    gedruckt = nullptr;
  }
};

TEST(Anwendung, VersionEndetOhneFenster) {
  Lauf l;
  Ausgabe a;
  EXPECT_EQ(starten(l, {"--version"}), 0);
  EXPECT_FALSE(l.einstiegGelaufen);
  EXPECT_EQ(l.ersteFrames, 0);
  // The same version as the companion's and the metainfo's.
  EXPECT_EQ(a.text, "korvellapp " + std::string(korvella::AppVersion::version) + "\n");
}

TEST(Anwendung, UnbekannteOptionEndetMitStatus1OhneFenster) {
  Lauf l;
  Ausgabe a;
  EXPECT_EQ(starten(l, {"--hilfe"}), 1);
  EXPECT_FALSE(l.einstiegGelaufen);
  EXPECT_NE(a.text.find("--hilfe"), std::string::npos) << a.text;
}

// GOption answers --help and ends the process itself.
TEST(AnwendungDeathTest, HilfeNenntDieOptionenUndEndet) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        // The help goes to standard output; the death test reads standard error.
        dup2(STDERR_FILENO, STDOUT_FILENO);
        Lauf l;
        starten(l, {"--help"});
        std::exit(3);
      },
      testing::ExitedWithCode(0),
      "Usage:\n  korvellapp \\[OPTION(.|\n)*--version(.|\n)*Show the version");
}

// The desktop matches a window to its desktop entry by the window's class.
TEST(Anwendung, FensterTraegtDieAnwendungsIdAlsKlasse) {
  Lauf l;
  std::string name;
  l.pruefen = [&](GtkWindow* fenster) {
    // WM_CLASS holds the instance name and the class, each ending in a NUL.
    GdkAtom typ = nullptr;
    gint format = 0;
    gint laenge = 0;
    guchar* daten = nullptr;
    if (gdk_property_get(gtk_widget_get_window(GTK_WIDGET(fenster)), gdk_atom_intern("WM_CLASS", FALSE),
                         GDK_NONE, 0, 1024, FALSE, &typ, &format, &laenge, &daten)) {
      name.assign(reinterpret_cast<const char*>(daten), strnlen(reinterpret_cast<const char*>(daten), laenge));
      g_free(daten);
    }
  };
  ASSERT_EQ(starten(l, {}), 0);
  EXPECT_EQ(name, MY_APPLICATION_ID);
}

TEST(Anwendung, ZeigtDasFensterErstMitDemErstenFrame) {
  Lauf l;
  int breite = 0;
  int hoehe = 0;
  l.pruefen = [&](GtkWindow* fenster) { gtk_window_get_default_size(fenster, &breite, &hoehe); };
  ASSERT_EQ(starten(l, {}), 0);
  EXPECT_EQ(l.ersteFrames, 1);
  EXPECT_FALSE(l.fensterSichtbarBeimErstenFrame);
  EXPECT_TRUE(l.ersterFrameVorDemAbbilden);
  EXPECT_EQ(breite, 1280);
  EXPECT_EQ(hoehe, 720);
}

TEST(Anwendung, MeldetDieDreiPluginsImRegister) {
  engine::pluginsLeeren();
  Lauf l;
  ASSERT_EQ(starten(l, {}), 0);
  EXPECT_NE(engine::plugin<engine::DateiAuswahl>(), nullptr);
  EXPECT_NE(engine::plugin<engine::Drucken>(), nullptr);
  EXPECT_NE(engine::plugin<engine::UrlStarter>(), nullptr);
}

// The title bar for each kind of desktop. One display cannot be all of them, so the screen
// kind and the window manager's name are handed in.
gboolean umgebungX11 = TRUE;
const gchar* umgebungWm = nullptr;
gboolean istX11(GdkScreen*) { return umgebungX11; }
const gchar* fenstermanager(GdkScreen*) { return umgebungWm; }

TEST(Anwendung, WaehltDieTitelleisteNachDesktop) {
  struct Fall {
    const char* was;
    gboolean x11;
    const char* wm;
    bool headerBar;
  };
  const Fall faelle[] = {
      {"GNOME Shell on X11", TRUE, "GNOME Shell", true},
      {"Xfwm4 on X11", TRUE, "Xfwm4", false},
      {"X11 without a known window manager", TRUE, "unknown", false},
      {"a name that only starts like GNOME", TRUE, "GNOME Shell Classic", false},
      {"Wayland", FALSE, nullptr, true},
  };
  const MyApplicationUmgebung umgebung = {istX11, fenstermanager};
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.was);
    umgebungX11 = fall.x11;
    umgebungWm = fall.wm;
    Lauf l;
    bool leiste = false;
    bool kopfleiste = false;
    std::string leistenTitel;
    bool schliessKnopf = false;
    std::string fensterTitel;
    l.pruefen = [&](GtkWindow* fenster) {
      // Read here: the window and its title bar are gone after the run.
      GtkWidget* titelleiste = gtk_window_get_titlebar(fenster);
      leiste = titelleiste != nullptr;
      kopfleiste = GTK_IS_HEADER_BAR(titelleiste);
      if (kopfleiste) {
        leistenTitel = gtk_header_bar_get_title(GTK_HEADER_BAR(titelleiste));
        schliessKnopf = gtk_header_bar_get_show_close_button(GTK_HEADER_BAR(titelleiste));
      }
      const gchar* t = gtk_window_get_title(fenster);
      fensterTitel = t ? t : "";
    };
    ASSERT_EQ(starten(l, {}, &umgebung), 0);
    if (fall.headerBar) {
      ASSERT_TRUE(kopfleiste);
      EXPECT_EQ(leistenTitel, "korvellapp");
      EXPECT_TRUE(schliessKnopf);
    } else {
      EXPECT_FALSE(leiste);
      EXPECT_EQ(fensterTitel, "korvellapp");
    }
  }
}

std::vector<std::string>* warnungen = nullptr;
void warnungMerken(const gchar*, GLogLevelFlags, const gchar* text, gpointer) {
  warnungen->emplace_back(text);
}

TEST(Anwendung, EndetMitStatus1WennDieRegistrierungScheitert) {
  g_autoptr(GDBusConnection) bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (bus == nullptr) GTEST_SKIP() << "needs a session bus (scripts/test provides one)";
  // Another application object of this process already holds the identifier's object path
  // on the bus, so exporting ours fails.
  korvella::test::TempDatenVerzeichnis daten;
  g_autofree gchar* kennung = my_application_kennung();
  g_autoptr(GApplication) besetzt = g_application_new(kennung, G_APPLICATION_NON_UNIQUE);
  ASSERT_TRUE(g_application_register(besetzt, nullptr, nullptr));

  std::vector<std::string> gesehen;
  warnungen = &gesehen;
  guint handler = g_log_set_handler(nullptr, G_LOG_LEVEL_WARNING, warnungMerken, nullptr);
  Lauf l;
  int status = 0;
  std::string meldung;
  {
    Ausgabe a;
    status = laufen(l, {"a"});
    meldung = a.text;
  }
  g_log_remove_handler(nullptr, handler);
  warnungen = nullptr;

  EXPECT_EQ(status, 1);
  EXPECT_FALSE(l.einstiegGelaufen);
  EXPECT_EQ(l.ersteFrames, 0);
  // GApplication says it once, on standard error, with the reason.
  EXPECT_TRUE(gesehen.empty());
  EXPECT_EQ(meldung.rfind("Failed to register: ", 0), 0u) << meldung;
  EXPECT_GT(meldung.size(), std::string("Failed to register: ").size() + 1);
  EXPECT_EQ(meldung.find("Failed to register: ", 1), std::string::npos) << meldung;
}

// One running program per data directory: the bus name follows the directory the environment
// names, the usual one keeps the plain application id the desktop entry and activation use.
TEST(Anwendung, KennungFolgtDemDatenverzeichnis) {
  korvella::test::TempVerzeichnis wurzel;
  const auto home = wurzel.pfad() / "daten";
  const auto andere = wurzel.pfad() / "andere";
  std::filesystem::create_directories(home / "korvellapp");
  std::filesystem::create_directories(andere);
  std::filesystem::create_directory_symlink(andere, wurzel.pfad() / "verweis");
  // GLib reads XDG_DATA_HOME once per process; the test sets it to what it already is, if set.
  const std::string benutzerDaten = g_get_user_data_dir();
  const std::string ueblich = benutzerDaten + "/korvellapp";

  auto kennung = [](const char* daten) {
    if (daten != nullptr) ::setenv("KORVELLA_DATA_DIR", daten, 1); else ::unsetenv("KORVELLA_DATA_DIR");
    g_autofree gchar* k = my_application_kennung();
    ::unsetenv("KORVELLA_DATA_DIR");
    return std::string(k);
  };
  const std::string eigen = kennung(andere.c_str());
  struct Fall {
    const char* was;
    std::string daten;
    bool leer;
    std::string erwartet;
  };
  const Fall faelle[] = {
      {"no directory named", "", true, MY_APPLICATION_ID},
      {"an empty name", "", false, MY_APPLICATION_ID},
      {"the usual directory named", ueblich, false, MY_APPLICATION_ID},
      {"the same directory through a link", (wurzel.pfad() / "verweis").string(), false, eigen},
      {"the same directory with dots", (andere / "." / ".." / "andere").string(), false, eigen},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.was);
    EXPECT_EQ(kennung(fall.leer ? nullptr : fall.daten.c_str()), fall.erwartet);
  }
  EXPECT_NE(eigen, MY_APPLICATION_ID);
  EXPECT_TRUE(g_application_id_is_valid(eigen.c_str())) << eigen;
  EXPECT_EQ(eigen.rfind(std::string(MY_APPLICATION_ID) + ".", 0), 0u) << eigen;
  EXPECT_NE(kennung(home.c_str()), eigen);
}

}  // namespace
