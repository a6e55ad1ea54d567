// Import of a list file of 144,000 short articles (about 9.4 MB) into a fresh store: reading,
// the selection's defaults, building the new lists and writing them. Goals: at most 2× the CPU
// time of Python's csv module reading the same file (`ratio`), and a peak memory of at most 5×
// the file (`peak_per_file`, the child's peak resident memory above what it held before).
//
// Each import runs in a child process, so its peak is its own.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <glib.h>

#include "logik/austausch_bestand.hpp"
#include "logik/listen_bestand.hpp"
#include "logik/listen_export.hpp"
#include "logik/listen_import.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "logik/standard_daten.hpp"

namespace {

using namespace korvella;
namespace fs = std::filesystem;

constexpr int kArtikel = 144'000;

// Short articles over six supermarkets and the standard categories, as an export writes them.
std::string dateiText() {
  std::vector<Supermarkt> supermaerkte;
  std::vector<Kategorie> kategorien = erzeugeStandardKategorien();
  const char* namen[] = {"Aldi", "Lidl", "Edeka", "Rewe", "Kaufland", "Netto"};
  std::map<std::string, std::vector<KorvellanItem>> listen;
  for (int s = 0; s < 6; ++s) {
    Supermarkt m;
    m.id = "s" + std::to_string(s);
    m.name = namen[s];
    m.farbe = "#1976D2";
    supermaerkte.push_back(m);
  }
  for (int i = 0; i < kArtikel; ++i) {
    KorvellanItem a;
    a.id = "a" + std::to_string(i);
    a.name = "Art " + std::to_string(i);
    a.kategorie = kategorien[static_cast<std::size_t>(i) % kategorien.size()].name;
    a.anzahl = 1 + i % 3;
    listen[supermaerkte[static_cast<std::size_t>(i % 6)].id].push_back(a);
  }
  std::vector<KorvellanItem> leer;
  const StandardProdukte& standard = standardProdukte();
  ExportQuelle quelle{supermaerkte, kategorien, standard, leer, supermaerkte[0].id,
                      [&](const Supermarkt& s) { return listen[s.id]; }};
  ExportOptionen o;
  o.supermarktModus = AuswahlModus::alle;
  o.kategorieModus = AuswahlModus::alle;
  return exportErstellen(quelle, o).text;
}

double cpuSekunden(const rusage& r) {
  return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
         static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

long rssKiB() {
  std::ifstream f("/proc/self/status");
  std::string zeile;
  while (std::getline(f, zeile))
    if (zeile.rfind("VmRSS:", 0) == 0) return std::stol(zeile.substr(6));
  return 0;
}

struct Lauf {
  double cpu = 0;
  double spitzeMiB = 0;
  bool ok = false;
};

// Runs `arbeit` in a child; its CPU time and its peak memory above its start. The child
// writes its resident memory at the start into a pipe.
template <typename F>
Lauf imKind(F arbeit) {
  int rohr[2];
  if (pipe(rohr) != 0) return {};
  const pid_t kind = fork();
  if (kind == 0) {
    close(rohr[0]);
    const long start = rssKiB();
    if (write(rohr[1], &start, sizeof start) != sizeof start) _exit(2);
    _exit(arbeit() ? 0 : 1);
  }
  close(rohr[1]);
  long start = 0;
  if (read(rohr[0], &start, sizeof start) != sizeof start) start = 0;
  close(rohr[0]);
  int status = 0;
  rusage nutzung{};
  wait4(kind, &status, 0, &nutzung);
  return {cpuSekunden(nutzung), static_cast<double>(nutzung.ru_maxrss - start) / 1024.0,
          WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

// Python's csv module reading the file, its own CPU time for the read (start-up excluded).
double pythonCsv(const fs::path& datei) {
  const std::string befehl =
      "python3 -c 'import csv,sys,time\n"
      "t=time.process_time()\n"
      "with open(sys.argv[1], newline=\"\", encoding=\"utf-8\") as f: n=sum(1 for _ in csv.reader(f))\n"
      "print(time.process_time()-t)' " +
      datei.string();
  FILE* p = popen(befehl.c_str(), "r");
  if (!p) return 0;
  char puffer[64] = {};
  const bool gelesen = fgets(puffer, sizeof puffer, p) != nullptr;
  pclose(p);
  return gelesen ? std::stod(puffer) : 0;
}

void BM_Import144000(benchmark::State& state) {
  gchar* tmp = g_dir_make_tmp("korvella-bench-import-XXXXXX", nullptr);
  const fs::path dir = tmp;
  g_free(tmp);
  const fs::path datei = dir / "liste.csv";
  {
    const std::string text = dateiText();
    std::ofstream(datei, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  const double groesseMiB = static_cast<double>(fs::file_size(datei)) / (1024.0 * 1024.0);
  double ref = 0, cpu = 0, spitze = 0;
  int n = 0;
  bool ok = true;
  for (auto _ : state) {
    ref += pythonCsv(datei);
    const fs::path speicherOrt = dir / ("speicher" + std::to_string(n));
    fs::create_directories(speicherOrt);
    const Lauf lauf = imKind([&] {
      PraeferenzSpeicher prefs(speicherOrt / PraeferenzSpeicher::kDateiname);
      ListenBestand bestand(prefs);
      bestand.laden();
      BestandAustauschListen listen(bestand, [] { return std::optional<fs::path>{}; });
      auto g = importLesen(std::move(*dateiLesen(datei).text));
      if (!g.datei) return false;
      ImportAuswahl auswahl(*g.datei, {});
      ImportQuelle quelle{listen.supermaerkte(), listen.kategorien(), listen.aktuelleArtikel(),
                          listen.aktuellerSupermarktId(),
                          [&](const Supermarkt& s) {
                            std::string f;
                            return listen.artikelliste(s, f).value_or(std::vector<KorvellanItem>{});
                          },
                          {}};
      auto a = importPlanen(*g.datei, auswahl, ImportArt::ersetzen, quelle, {});
      std::string fehler;
      return listen.uebernehmen(a, fehler) && a.anzahl == kArtikel;
    });
    ok = ok && lauf.ok;
    cpu += lauf.cpu;
    spitze = std::max(spitze, lauf.spitzeMiB);
    state.SetIterationTime(lauf.cpu);
    ++n;
  }
  if (!ok) state.SkipWithError("the import failed");
  state.counters["file_MiB"] = groesseMiB;
  state.counters["python_cpu_ms"] = ref / n * 1000;
  state.counters["ratio"] = cpu / ref;
  state.counters["peak_MiB"] = spitze;
  state.counters["peak_per_file"] = spitze / groesseMiB;
  std::error_code egal;
  fs::remove_all(dir, egal);
}
BENCHMARK(BM_Import144000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
