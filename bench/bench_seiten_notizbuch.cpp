// The notebook and search pages in a real window: the main loop's work until the screen shows
// a change. Goals: adding a note to a notebook of 300 notes ≤ 16 ms; a notebook of 10,000 notes
// opens ≤ 1 s and a key in its input ≤ 50 ms; the search page over 50,000 articles: a key ≤ 50
// ms. Each case prints `ratio`, its time over the plain-GTK reference list's in the same run
// (`ref_ms`): a row prepended to a list of the same length, or a list of one screen built
// and shown, or a key typed above it.
//
// Needs an X display: xvfb-run -a build/bench/bench_seiten_notizbuch

#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <gtkmm.h>

#include "logik/app_einstellungen.hpp"
#include "logik/artikelsuche_state.hpp"
#include "logik/notizbuch_state.hpp"
#include "models/kategorie.hpp"
#include "models/korvella_item.hpp"
#include "models/supermarkt.hpp"
#include "seiten/artikelsuche_seite.hpp"
#include "seiten/notizbuch_seite.hpp"
#include "seiten_gemeinsam.hpp"
#include "widgets/sprach_text_feld.hpp"

namespace korvella {
namespace {

using namespace korvella::bench;

// The reference for one change: a row prepended to a plain list of `anzahl` rows, painted.
double referenzVoranstellen(int anzahl) {
  ReferenzListe ref(anzahl);
  bildGemalt(ref.fenster);
  ruhen(std::chrono::milliseconds(40));
  double summe = 0;
  const int n = 5;
  for (int i = 0; i < n; ++i) {
    const auto t = SeitenUhr::now();
    ref.liste.prepend(*ref.zeile("neu " + std::to_string(i)));
    summe += sek(t, SeitenUhr::now()) + bildGemalt(ref.fenster);
    ruhen(std::chrono::milliseconds(40));
  }
  return summe / n;
}

// The reference for opening: a plain list of one screen (30 rows) built, shown and painted.
double referenzOeffnen() {
  double summe = 0;
  const int n = 3;
  for (int i = 0; i < n; ++i) {
    const auto t = SeitenUhr::now();
    auto ref = std::make_unique<ReferenzListe>(30);
    summe += sek(t, SeitenUhr::now()) + bildGemalt(ref->fenster);
    ref.reset();
    bisRuhig();
  }
  return summe / n;
}

// The reference for a key: one character typed into the entry above a one-screen list.
double referenzTaste() {
  ReferenzListe ref(30);
  bildGemalt(ref.fenster);
  ruhen(std::chrono::milliseconds(40));
  double summe = 0;
  const int n = 5;
  for (int i = 0; i < n; ++i) {
    const auto t = SeitenUhr::now();
    ref.feld.set_text(ref.feld.get_text() + "a");
    summe += sek(t, SeitenUhr::now()) + bildGemalt(ref.fenster);
    ruhen(std::chrono::milliseconds(40));
  }
  return summe / n;
}

Notizbuch notizbuch(int anzahl) {
  Notizbuch b;
  b.id = "b1";
  b.name = "Einkauf";
  for (int i = 0; i < anzahl; ++i) {
    // A tenth already distributed, so both groups show.
    b.notizen.push_back({"n" + std::to_string(i), "Notiz Nummer " + std::to_string(i) + " mit Text",
                         jetzt(), i % 10 == 9});
  }
  return b;
}

struct NotizbuchAufbau {
  explicit NotizbuchAufbau(int anzahl) {
    gtkStarten();
    buch = notizbuch(anzahl);
    fenster = std::make_unique<Gtk::Window>();
    fenster->set_default_size(1280, 720);
  }
  // Builds the page and shows it; returns the work until the first frame.
  double oeffnen() {
    const auto t = SeitenUhr::now();
    NotizbuchEingaben e{.notizbuecher = {buch},
                        .aktuellesNotizbuchId = "b1",
                        .notizHinzufuegen = [](const Notiz&) {},
                        .notizLoeschen = [](const Notiz&) {},
                        .notizBearbeiten = [](const Notiz&) {},
                        .notizbuecherSpeichern = [](std::vector<Notizbuch>,
                                                    std::optional<std::string>) {},
                        .supermaerkte = supermaerkte,
                        .kategorien = kategorien};
    e.uebersetzungsModus = "offline";
    seite = Gtk::make_managed<NotizbuchSeite>(std::move(e));
    fenster->add(*seite);
    fenster->show_all();
    return sek(t, SeitenUhr::now()) + bildGemalt(*fenster);
  }
  ~NotizbuchAufbau() {
    fenster.reset();
    bisRuhig();
  }

  Notizbuch buch;
  std::vector<Supermarkt> supermaerkte;
  std::vector<Kategorie> kategorien;
  std::unique_ptr<Gtk::Window> fenster;
  NotizbuchSeite* seite = nullptr;
};

// A manual-time case whose ratio is computed by hand at the end.
template <typename F>
void mitRatio(benchmark::State& state, double ref, F schritt) {
  double summe = 0;
  for (auto _ : state) {
    const double t = schritt();
    summe += t;
    state.SetIterationTime(t);
  }
  const double mittel = summe / static_cast<double>(state.iterations());
  state.counters["ref_ms"] = ref * 1000;
  state.counters["ratio"] = mittel / ref;
}

void BM_NotizHinzufuegenZumBild(benchmark::State& state) {
  const int anzahl = static_cast<int>(state.range(0));
  // The reference builds widgets first.
  gtkStarten();
  const double ref = referenzVoranstellen(anzahl);
  NotizbuchAufbau a(anzahl);
  a.oeffnen();
  bisRuhig();
  ruhen(std::chrono::milliseconds(40));
  Gtk::Entry& feld = a.seite->eingabe().eingabe();
  const double rssVorher = rssMiB();
  int i = 0;
  double idle = 0;
  mitRatio(state, ref, [&] {
    const auto t = SeitenUhr::now();
    feld.set_text("Neue Notiz " + std::to_string(i++));
    feld.activate();
    const double arbeit = sek(t, SeitenUhr::now()) + bildGemalt(*a.fenster);
    idle += bisRuhig();
    ruhen(std::chrono::milliseconds(40));
    return arbeit;
  });
  state.counters["idle_ms"] = idle * 1000 / i;
  state.counters["rss_MiB_per_note"] = (rssMiB() - rssVorher) / i;
}
BENCHMARK(BM_NotizHinzufuegenZumBild)
    ->Arg(300)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_NotizbuchOeffnen(benchmark::State& state) {
  const int anzahl = static_cast<int>(state.range(0));
  gtkStarten();
  const double ref = referenzOeffnen();
  const double rssVorher = rssMiB();
  double rss = 0;
  mitRatio(state, ref, [&] {
    NotizbuchAufbau a(anzahl);
    const double t = a.oeffnen();
    rss = rssMiB() - rssVorher;
    return t;
  });
  state.counters["rss_MiB"] = rss;
}
BENCHMARK(BM_NotizbuchOeffnen)
    ->Arg(10000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_NotizbuchTaste(benchmark::State& state) {
  const int anzahl = static_cast<int>(state.range(0));
  gtkStarten();
  const double ref = referenzTaste();
  NotizbuchAufbau a(anzahl);
  a.oeffnen();
  bisRuhig();
  ruhen(std::chrono::milliseconds(40));
  Gtk::Entry& feld = a.seite->eingabe().eingabe();
  mitRatio(state, ref, [&] {
    const auto t = SeitenUhr::now();
    // Letters only: a space would let a command word end the input.
    feld.set_text(feld.get_text().size() > 30 ? "B" : feld.get_text() + "r");
    const double arbeit = sek(t, SeitenUhr::now()) + bildGemalt(*a.fenster);
    ruhen(std::chrono::milliseconds(40));
    return arbeit;
  });
}
BENCHMARK(BM_NotizbuchTaste)
    ->Arg(10000)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// ---- The search page ----

struct SucheAufbau {
  explicit SucheAufbau(int anzahl) {
    gtkStarten();
    for (int k = 0; k < 13; ++k) {
      Kategorie kat;
      kat.id = "k" + std::to_string(k);
      kat.name = "Kategorie " + std::to_string(k);
      for (int p = 0; p < 8; ++p) kat.produkte.push_back(kat.name + " Produkt " + std::to_string(p));
      kategorien.push_back(kat);
    }
    for (int i = 0; i < anzahl; ++i) {
      KorvellanItem a;
      a.id = "a" + std::to_string(i);
      a.name = "Artikel " + std::to_string(i);
      a.kategorie = kategorien[static_cast<std::size_t>(i % 13)].name;
      a.anzahl = 1 + i % 3;
      if (i % 9 == 0) a.farbe = "#FFD700";
      artikel.push_back(a);
    }
    fenster = std::make_unique<Gtk::Window>();
    fenster->set_default_size(1280, 720);
  }
  double oeffnen() {
    const auto t = SeitenUhr::now();
    ArtikelSucheEingaben e{.kategorien = kategorien,
                           .artikelGeaendert = [](const KorvellanItem&) {},
                           .artikelHinzufuegen = [](const std::string&, const std::string&,
                                                    long long) { return false; },
                           .neuZeichnen = [] {},
                           .artikel = [this]() -> std::vector<KorvellanItem>& { return artikel; },
                           .artikelEntfernen = [](const std::string&) {},
                           .artikelBearbeiten = {}};
    seite = Gtk::make_managed<ArtikelSuchePage>(einstellungen, std::move(e));
    fenster->add(*seite);
    fenster->show_all();
    return sek(t, SeitenUhr::now()) + bildGemalt(*fenster);
  }
  ~SucheAufbau() {
    fenster.reset();
    bisRuhig();
  }

  AppEinstellungen einstellungen;
  std::vector<Kategorie> kategorien;
  std::vector<KorvellanItem> artikel;
  std::unique_ptr<Gtk::Window> fenster;
  ArtikelSuchePage* seite = nullptr;
};

void BM_SucheOeffnen(benchmark::State& state) {
  const int anzahl = static_cast<int>(state.range(0));
  gtkStarten();
  const double ref = referenzOeffnen();
  const double rssVorher = rssMiB();
  double rss = 0;
  mitRatio(state, ref, [&] {
    SucheAufbau a(anzahl);
    const double t = a.oeffnen();
    rss = rssMiB() - rssVorher;
    return t;
  });
  state.counters["rss_MiB"] = rss;
}
BENCHMARK(BM_SucheOeffnen)
    ->Arg(50000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Typing "artikel 1" letter by letter, then deleting it again: every key changes the results.
void BM_SucheTaste(benchmark::State& state) {
  const int anzahl = static_cast<int>(state.range(0));
  gtkStarten();
  const double ref = referenzTaste();
  SucheAufbau a(anzahl);
  a.oeffnen();
  bisRuhig();
  ruhen(std::chrono::milliseconds(40));
  Gtk::Entry& feld = a.seite->suchfeld();
  const std::string wort = "artikel 1";
  std::size_t laenge = 0;
  bool vor = true;
  mitRatio(state, ref, [&] {
    if (vor && laenge == wort.size()) vor = false;
    if (!vor && laenge == 0) vor = true;
    laenge += vor ? 1 : -1;
    const auto t = SeitenUhr::now();
    feld.set_text(wort.substr(0, laenge));
    const double arbeit = sek(t, SeitenUhr::now()) + bildGemalt(*a.fenster);
    ruhen(std::chrono::milliseconds(40));
    return arbeit;
  });
}
BENCHMARK(BM_SucheTaste)
    ->Arg(50000)
    ->Iterations(18)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvella
