// korvella_screenshots: starts the application the way the program does (engine view in a
// window, the real entry routine), brings it into one named state and writes the screen as PNG.
//
//   korvella_screenshots --liste                      names and descriptions of all states
//   korvella_screenshots ZUSTAND DATEI.png DATEN      one picture; DATEN = the bundle's data/
//   korvella_screenshots --demo-daten VERZEICHNIS [--viele]   fills a data directory
//
// Needs an X display (scripts/screenshots runs it under Xvfb). Every picture starts with a
// fresh temporary data directory, so each state runs in a process of its own.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtk/gtk.h>
#include <gtkmm/widget.h>

#include "demo_daten.hpp"
#include "korvella_engine/einstieg.h"
#include "korvella_engine/view.h"
#include "main.hpp"
#include "zustand.hpp"

namespace fs = std::filesystem;
using namespace korvella::screenshots;

namespace {

struct Lauf {
  const Zustand* zustand = nullptr;
  std::string datei;
  GtkWidget* fenster = nullptr;
  KorvellaView* view = nullptr;
  int status = 1;
};

gboolean aufnehmen(gpointer daten) {
  auto* lauf = static_cast<Lauf*>(daten);
  // The screen, not the window: dialogs and menus are windows of their own.
  gint x = 0;
  gint y = 0;
  gdk_window_get_origin(gtk_widget_get_window(lauf->fenster), &x, &y);
  const int breite = gtk_widget_get_allocated_width(lauf->fenster);
  const int hoehe = gtk_widget_get_allocated_height(lauf->fenster);
  gdk_display_sync(gtk_widget_get_display(lauf->fenster));
  g_autoptr(GdkPixbuf) bild =
      gdk_pixbuf_get_from_window(gdk_get_default_root_window(), x, y, breite, hoehe);
  g_autoptr(GError) fehler = nullptr;
  if (bild == nullptr) {
    std::fprintf(stderr, "%s: the screen could not be read\n", lauf->zustand->name.c_str());
  } else if (!gdk_pixbuf_save(bild, lauf->datei.c_str(), "png", &fehler, nullptr)) {
    std::fprintf(stderr, "%s: %s\n", lauf->datei.c_str(), fehler->message);
  } else {
    lauf->status = 0;
  }
  gtk_main_quit();
  return G_SOURCE_REMOVE;
}

void nachDemZeichnen(GdkFrameClock* uhr, gpointer daten) {
  g_signal_handlers_disconnect_by_func(uhr, reinterpret_cast<gpointer>(nachDemZeichnen), daten);
  g_idle_add_full(G_PRIORITY_LOW, aufnehmen, daten, nullptr);
}

// Waits until everything the state started has run, then for one more drawn frame.
gboolean wennRuhig(gpointer daten) {
  auto* lauf = static_cast<Lauf*>(daten);
  GdkFrameClock* uhr = gtk_widget_get_frame_clock(lauf->fenster);
  g_signal_connect(uhr, "after-paint", G_CALLBACK(nachDemZeichnen), lauf);
  gtk_widget_queue_draw(lauf->fenster);
  return G_SOURCE_REMOVE;
}

void ersterFrame(Lauf* lauf) {
  gtk_widget_show(lauf->fenster);
  Fertig fertig = [lauf] { g_idle_add_full(G_PRIORITY_LOW, wennRuhig, lauf, nullptr); };
  if (!lauf->zustand->zeigen) {
    fertig();
    return;
  }
  g_autoptr(GList) kinder = gtk_container_get_children(GTK_CONTAINER(lauf->view));
  Gtk::Widget* wurzel = Glib::wrap(GTK_WIDGET(kinder->data));
  lauf->zustand->zeigen(*wurzel, fertig);
}

const Zustand* finden(const std::string& name) {
  for (const auto& z : alleZustaende())
    if (z.name == name) return &z;
  return nullptr;
}

int bild(const Zustand& zustand, const std::string& datei, const std::string& assets) {
  g_autofree gchar* tmp = g_dir_make_tmp("korvella-screenshot-XXXXXX", nullptr);
  if (tmp == nullptr) return 1;
  const fs::path daten = tmp;
  g_setenv("KORVELLA_DATA_DIR", tmp, TRUE);
  g_setenv("KORVELLA_GEHEIMNISSE", "datei", TRUE);
  if (zustand.daten) zustand.daten(daten);

  gtk_init(nullptr, nullptr);
  korvella_engine_einstieg_ersetzen(korvella_einstieg);

  Lauf lauf;
  lauf.zustand = &zustand;
  lauf.datei = datei;
  lauf.fenster = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(lauf.fenster), "korvellapp");
  // KORVELLA_FENSTER=BREITExHOEHE pictures a narrow or short window (360x720, 560x360).
  int breite = 1280;
  int hoehe = 720;
  if (const char* f = g_getenv("KORVELLA_FENSTER"); f != nullptr) {
    if (std::sscanf(f, "%dx%d", &breite, &hoehe) != 2 || breite < 1 || hoehe < 1) {
      breite = 1280;
      hoehe = 720;
    }
  }
  gtk_window_set_default_size(GTK_WINDOW(lauf.fenster), breite, hoehe);
  g_signal_connect(lauf.fenster, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

  g_autoptr(KorvellaProjekt) projekt = korvella_projekt_new();
  korvella_projekt_set_daten_pfad(projekt, assets.c_str());
  lauf.view = korvella_view_new(projekt);
  GdkRGBA schwarz = {0, 0, 0, 1};
  korvella_view_set_background_color(lauf.view, &schwarz);
  gtk_widget_show(GTK_WIDGET(lauf.view));
  gtk_container_add(GTK_CONTAINER(lauf.fenster), GTK_WIDGET(lauf.view));
  g_signal_connect_swapped(lauf.view, "first-frame", G_CALLBACK(ersterFrame), &lauf);
  gtk_widget_realize(GTK_WIDGET(lauf.view));
  gtk_main();

  std::error_code egal;
  fs::remove_all(daten, egal);
  return lauf.status;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string erstes = argc > 1 ? argv[1] : "";
  if (erstes == "--liste") {
    for (const auto& z : alleZustaende()) std::printf("%s\t%s\n", z.name.c_str(), z.beschreibung.c_str());
    return 0;
  }
  if (erstes == "--demo-daten" && argc >= 3) {
    fs::create_directories(argv[2]);
    if (argc > 3 && std::string(argv[3]) == "--viele") vieleDatenSchreiben(argv[2]);
    else demoDatenSchreiben(argv[2]);
    return 0;
  }
  if (argc != 4) {
    std::fprintf(stderr,
                 "usage: korvella_screenshots ZUSTAND DATEI.png DATEN\n"
                 "       korvella_screenshots --liste\n"
                 "       korvella_screenshots --demo-daten VERZEICHNIS [--viele]\n");
    return 2;
  }
  const Zustand* zustand = finden(erstes);
  if (zustand == nullptr) {
    std::fprintf(stderr, "korvella_screenshots: no state \"%s\" (see --liste)\n", argv[1]);
    return 2;
  }
  return bild(*zustand, argv[2], argv[3]);
}
