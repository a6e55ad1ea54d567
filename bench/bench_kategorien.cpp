// The category exchange file: reading N categories and adding them to N known ones. Both must
// grow linearly (the fitted complexity is printed as "BigO"); 200,000 categories are about
// 22 MB.
#include <benchmark/benchmark.h>

#include <string>
#include <variant>
#include <vector>

#include "logik/kategorien_austausch.hpp"

namespace {

using namespace korvella;

// N categories with five products each, a tenth of the names repeated later in the file.
std::string kategorienDatei(int n) {
  std::string text = "Kategorie_DE,Kategorie_PL,Produkte_DE,Produkte_PL";
  for (int i = 0; i < n; ++i) {
    const int name = i % 10 == 9 ? i - 9 : i;
    text += "\r\nKategorie " + std::to_string(name) + ",Kategoria " + std::to_string(name) +
            ",\"Produkt a,Produkt b,Produkt c,Produkt d,Produkt e\",\"Produkt a,Produkt b\"";
  }
  return text;
}

void BM_KategorienLesen(benchmark::State& state) {
  const std::string text = kategorienDatei(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto gelesen = kategorienAusCsv(text);
    benchmark::DoNotOptimize(gelesen);
  }
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_KategorienLesen)->RangeMultiplier(2)->Range(25'000, 200'000)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_KategorienHinzufuegen(benchmark::State& state) {
  const auto gelesen = std::get<std::vector<Kategorie>>(kategorienAusCsv(kategorienDatei(static_cast<int>(state.range(0)))));
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<Kategorie> ziel = gelesen;
    state.ResumeTiming();
    kategorienHinzufuegen(ziel, gelesen);
    benchmark::DoNotOptimize(ziel);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_KategorienHinzufuegen)->RangeMultiplier(2)->Range(25'000, 200'000)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
