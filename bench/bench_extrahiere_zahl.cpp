// Lines per second read by extrahiereZahlAusText over a mix of lines as notes hold them.
// Goal: at least 200,000 lines per second on one core.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "utils/extrahiere_zahl_aus_text.hpp"

namespace {

const std::vector<std::string>& notizzeilen() {
  static const std::vector<std::string> zeilen = {
      "Milch",
      "3 Äpfel",
      "zwei Brote",
      "zwölf Eier",
      "zwei Kilogramm Äpfel",
      "ein Bund Petersilie",
      "eine Packung drei Eier",
      "drei Stück Kuchen",
      "2 mal 500 g Mehl",
      "2 x 1 kg Zucker",
      "zwei mal zwei Liter Milch",
      "3 x Milch",
      "2 mal 3 Brötchen",
      "fünf mal Brot",
      "500 g Hackfleisch",
      "500g Mehl",
      "1 l Milch",
      "Butter",
      "Käse vom Markt, mittelalt",
      "  Tomaten  ",
      "6 Joghurt Natur",
      "Vierkornbrot",
      "Spülmittel",
      "dreiundvierzig mal Eier",
      "Toilettenpapier 8 Rollen",
      "2 Packungen Nudeln",
      "eine Kiste Wasser",
      "Olivenöl extra vergine",
      "200 ml Sahne",
      "ZWEI GURKEN",
  };
  return zeilen;
}

void BM_ExtrahiereZahlAusText(benchmark::State& state) {
  const auto& zeilen = notizzeilen();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(korvella::extrahiereZahlAusText(zeilen[i]));
    if (++i == zeilen.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExtrahiereZahlAusText);

// Hostile lines, pasted or dictated: reading must stay linear in the line's length. Goal: a
// megabyte in well under a second (it took 17 s when the whole line was normalised at once).
std::string wiederholt(const std::string& stueck, size_t bytes) {
  std::string s;
  s.reserve(bytes + stueck.size());
  while (s.size() < bytes) s += stueck;
  return s;
}

void BM_LangeZeile(benchmark::State& state, std::string zeile) {
  for (auto _ : state) benchmark::DoNotOptimize(korvella::extrahiereZahlAusText(zeile));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * zeile.size()));
}
BENCHMARK_CAPTURE(BM_LangeZeile, 1MB_ae, wiederholt("\u00e4", 1 << 20))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LangeZeile, 1MB_ae_woerter, wiederholt("\u00e4 ", 1 << 20))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LangeZeile, 64KB_kombinierende_akzente,
                  "a" + wiederholt("\u0301\u0308\u0323", 64 << 10))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LangeZeile, 1MB_zerlegte_umlaute, "2 " + wiederholt("A\u0308pfel ", 1 << 20))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LangeZeile, 1MB_ascii, "3 " + wiederholt("Milch ", 1 << 20))
    ->Unit(benchmark::kMillisecond);

}  // namespace
