// The shopping list in a real window: how long from opening the list screen until it shows the
// list and the main loop is idle, with 3,000 short articles (goal: under 1 s) and with 10,000
// articles with long names (goal: under 3 s). "sichtbar_ms" is the time until the first painted
// frame that shows rows. Rows further down are built as the user scrolls towards them.
//
// Needs an X display: xvfb-run -a build/bench/bench_oberflaeche_liste

#include <algorithm>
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
#include "oberflaeche_gemeinsam.hpp"
#include "seiten/korvella_page.hpp"
#include "widgets/kategorie_section.hpp"

namespace korvella {
namespace {

using namespace korvella::bench;

// The demo list; long names are a few hundred characters of words.
struct Speicher : DemoSpeicher {
  Speicher(int anzahl, bool langeNamen) : DemoSpeicher(artikel(anzahl, langeNamen)) {}
  static std::vector<KorvellanItem> artikel(int anzahl, bool langeNamen) {
    auto liste = demoArtikel(anzahl);
    if (!langeNamen) return liste;
    std::string lang;
    for (int w = 0; w < 40; ++w) lang += " Vollkorn-Dinkelbrot";
    for (auto& a : liste) a.name += lang;
    return liste;
  }
};

bool zeigtZeilen(KorvellaPage& seite) {
  for (KategorieSection* s : seite.sections())
    if (!s->daten().offen.empty() && s->zeile(s->daten().offen.front().artikel.id) &&
        s->zeile(s->daten().offen.front().artikel.id)->get_mapped())
      return true;
  return false;
}

// The list screen in a window of 1280 x 720, shown.
struct ListenFenster {
  explicit ListenFenster(PraeferenzSpeicher& prefs) {
    einstellungen.initialisieren(prefs);
    fenster = std::make_unique<Gtk::Window>();
    fenster->set_default_size(1280, 720);
    seite = Gtk::make_managed<KorvellaPage>(einstellungen, prefs, plattform);
    fenster->add(*seite);
    fenster->show_all();
  }
  AppEinstellungen einstellungen;
  OhnePlattform plattform;
  std::unique_ptr<Gtk::Window> fenster;
  KorvellaPage* seite = nullptr;
};

void BM_ListeBisRuhig(benchmark::State& state) {
  gtk_init_check(nullptr, nullptr);
  Gtk::Main::init_gtkmm_internals();
  Speicher speicher(static_cast<int>(state.range(0)), state.range(1) != 0);
  double sichtbar = 0;
  for (auto _ : state) {
    const auto t0 = Uhr::now();
    auto offen = std::make_unique<ListenFenster>(*speicher.prefs);
    KorvellaPage* seite = offen->seite;
    GdkFrameClock* uhr = gtk_widget_get_frame_clock(GTK_WIDGET(offen->fenster->gobj()));
    struct Stand {
      KorvellaPage* seite;
      Uhr::time_point t0;
      double sichtbar = -1;
    } stand{seite, t0};
    const gulong id = g_signal_connect_swapped(uhr, "after-paint", G_CALLBACK(+[](Stand* s) {
                                                 if (s->sichtbar < 0 && zeigtZeilen(*s->seite))
                                                   s->sichtbar = sekunden(s->t0, Uhr::now());
                                               }),
                                               &stand);
    // Idle: the list is shown, a frame with rows is painted and nothing is left to dispatch.
    while (stand.sichtbar < 0 || g_main_context_pending(nullptr))
      g_main_context_iteration(nullptr, stand.sichtbar < 0 ? TRUE : FALSE);
    state.SetIterationTime(sekunden(t0, Uhr::now()));
    sichtbar += stand.sichtbar;
    g_signal_handler_disconnect(uhr, id);
    offen.reset();
    while (g_main_context_pending(nullptr)) g_main_context_iteration(nullptr, FALSE);
  }
  state.counters["sichtbar_ms"] = sichtbar * 1000 / static_cast<double>(state.iterations());
}
// Paging through the whole list, a screen at a time, as far as it goes: rows below the first
// screens are built on the way. "laengster_schritt_ms" is the slowest page, the manual time all
// pages together.
void BM_ListeDurchblaettern(benchmark::State& state) {
  gtk_init_check(nullptr, nullptr);
  Gtk::Main::init_gtkmm_internals();
  Speicher speicher(static_cast<int>(state.range(0)), state.range(1) != 0);
  double laengster = 0;
  for (auto _ : state) {
    auto offen = std::make_unique<ListenFenster>(*speicher.prefs);
    KorvellaPage* seite = offen->seite;
    while (!zeigtZeilen(*seite) || g_main_context_pending(nullptr))
      g_main_context_iteration(nullptr, !zeigtZeilen(*seite));
    const auto lage = seite->liste().get_vadjustment();
    const auto t0 = Uhr::now();
    while (lage->get_value() + lage->get_page_size() < lage->get_upper()) {
      const auto schritt = Uhr::now();
      lage->set_value(lage->get_value() + lage->get_page_size());
      while (g_main_context_pending(nullptr)) g_main_context_iteration(nullptr, FALSE);
      laengster = std::max(laengster, sekunden(schritt, Uhr::now()));
    }
    state.SetIterationTime(sekunden(t0, Uhr::now()));
    offen.reset();
    while (g_main_context_pending(nullptr)) g_main_context_iteration(nullptr, FALSE);
  }
  state.counters["laengster_schritt_ms"] = laengster * 1000;
}
BENCHMARK(BM_ListeDurchblaettern)
    ->Args({3000, 0})
    ->Args({3000, 1})
    ->ArgNames({"artikel", "lang"})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ListeBisRuhig)
    ->Args({3000, 0})
    ->Args({10000, 1})
    ->ArgNames({"artikel", "lang"})
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvella
