// The shopping list in a real window: how much main-loop work a tick-off costs until the
// screen shows it (the handler, the redraw, GTK's layout and the painted frame), with 500
// articles in 13 categories (goal: under one frame, 16 ms) and with 2,000 (goal: under 50 ms).
//
// Needs an X display: xvfb-run -a build/bench/bench_oberflaeche_abhaken
//
// Only the time the main loop spends dispatching is counted, not the wait for the frame
// clock's next tick, so the figure is the work, independent of the display's frame pacing.
// The counters split it: handler (the tick box and the state), redraw (the page's pass),
// layout and paint (GTK's frame).

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <gtkmm.h>

#include "logik/app_einstellungen.hpp"
#include "logik/oberflaeche.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "models/kategorie.hpp"
#include "models/korvella_item.hpp"
#include "models/supermarkt.hpp"
#include "bild_gemalt.hpp"
#include "oberflaeche_gemeinsam.hpp"
#include "seiten/korvella_page.hpp"
#include "widgets/kategorie_section.hpp"

namespace korvella {
namespace {

using namespace korvella::bench;

// Where the frame clock's phases end, measured from the start of the frame.
struct Phasen {
  Uhr::time_point start;
  double layout = 0;
  double paint = 0;
};

// A page on a store with `anzahl` articles spread over the thirteen categories, a quarter of
// them ticked off, half with a price, some with quantity and colour; shown in a window.
struct Aufbau {
  explicit Aufbau(int anzahl) {
    gtk_init_check(nullptr, nullptr);
    Gtk::Main::init_gtkmm_internals();
    auto artikel = demoArtikel(anzahl);
    for (std::size_t i = 0; i < artikel.size(); i += 5) {
      artikel[i].menge = 500;
      artikel[i].einheit = Mengeneinheit::gramm;
    }
    speicher = std::make_unique<DemoSpeicher>(artikel);
    PraeferenzSpeicher* prefs = speicher->prefs.get();
    einstellungen.initialisieren(*prefs);

    fenster = std::make_unique<Gtk::Window>();
    fenster->set_default_size(1280, 720);
    seite = Gtk::make_managed<KorvellaPage>(einstellungen, *prefs, plattform);
    fenster->add(*seite);
    fenster->show_all();
    GdkFrameClock* uhr = gtk_widget_get_frame_clock(GTK_WIDGET(fenster->gobj()));
    g_signal_connect(uhr, "before-paint", G_CALLBACK(+[](GdkFrameClock*, Phasen* p) {
                       p->start = Uhr::now();
                     }),
                     &phasen);
    g_signal_connect_after(uhr, "layout", G_CALLBACK(+[](GdkFrameClock*, Phasen* p) {
                             p->layout += sekunden(p->start, Uhr::now());
                             p->start = Uhr::now();
                           }),
                           &phasen);
    g_signal_connect_after(uhr, "paint", G_CALLBACK(+[](GdkFrameClock*, Phasen* p) {
                             p->paint += sekunden(p->start, Uhr::now());
                           }),
                           &phasen);
    do {
      bildGemalt();
    } while (seite->sections().empty());
  }

  ~Aufbau() {
    fenster.reset();
    while (g_main_context_pending(nullptr)) g_main_context_iteration(nullptr, FALSE);
    speicher.reset();
  }

  // Runs the main loop until a frame has been painted; returns the time spent dispatching.
  double bildGemalt() { return bench::bildGemalt(*fenster); }

  // Lets the main loop run (saves included) for a while; not counted.
  void ruhen(std::chrono::milliseconds dauer) {
    bool um = false;
    g_timeout_add(
        static_cast<guint>(dauer.count()),
        [](gpointer u) -> gboolean {
          *static_cast<bool*>(u) = true;
          return G_SOURCE_REMOVE;
        },
        &um);
    while (!um) g_main_context_iteration(nullptr, TRUE);
  }

  std::unique_ptr<DemoSpeicher> speicher;
  AppEinstellungen einstellungen;
  OhnePlattform plattform;
  std::unique_ptr<Gtk::Window> fenster;
  KorvellaPage* seite = nullptr;
  Phasen phasen;
};

void BM_AbhakenBisZumBild(benchmark::State& state) {
  Aufbau aufbau(static_cast<int>(state.range(0)));
  // An open article in the middle of the first category, so half of its rows move: ticked
  // off, then back on.
  KategorieSection* section = aufbau.seite->sections().front();
  const auto& offen = section->daten().offen;
  // (Rows further down are built as the user scrolls: the middle one of those built.)
  std::size_t mitte = offen.size() / 2;
  while (mitte > 0 && section->zeile(offen.at(mitte).artikel.id) == nullptr) --mitte;
  const std::string id = offen.at(mitte).artikel.id;
  // Its ticked-off group is open: a folded group builds no rows, and the row must come back.
  section->setErledigtOffen(true);
  aufbau.bildGemalt();
  double handler = 0;
  double neuZeichnen = 0;
  aufbau.phasen = {};
  for (auto _ : state) {
    ArtikelZeileWidget* zeile = section->zeile(id);
    const auto t0 = Uhr::now();
    zeile->haken().clicked();
    const auto t1 = Uhr::now();
    aufbau.seite->jetztZeichnen();
    const auto t2 = Uhr::now();
    state.SetIterationTime(sekunden(t0, t2) + aufbau.bildGemalt());
    handler += sekunden(t0, t1);
    neuZeichnen += sekunden(t1, t2);
    // A user ticks the next article off long after the last frame; the frame clock then paints
    // at once instead of waiting for its next tick.
    aufbau.ruhen(std::chrono::milliseconds(40));
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["handler_ms"] = handler * 1000 / n;
  state.counters["redraw_ms"] = neuZeichnen * 1000 / n;
  state.counters["layout_ms"] = aufbau.phasen.layout * 1000 / n;
  state.counters["paint_ms"] = aufbau.phasen.paint * 1000 / n;
}
BENCHMARK(BM_AbhakenBisZumBild)
    ->Arg(500)
    ->Arg(2000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvella
