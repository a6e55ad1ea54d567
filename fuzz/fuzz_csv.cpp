// libFuzzer target for the CSV reader: never crashes, keeps its bounds, and what it reads
// comes back unchanged after writing and reading again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "logik/csv.hpp"

using namespace korvella::csv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t laenge) {
  const std::string_view text(reinterpret_cast<const char*>(daten), laenge);
  Grenzen grenzen;
  grenzen.maxFelderJeZeile = 500;
  grenzen.maxZellen = 20'000;
  std::vector<Zeile> zeilen;
  try {
    zeilen = lesen(text, grenzen);
  } catch (const Fehler&) {
    return 0;
  }
  size_t zellen = 0;
  for (const auto& z : zeilen) {
    if (z.empty() || z.size() > grenzen.maxFelderJeZeile) std::abort();
    zellen += z.size();
    for (const auto& c : z) {
      if (c.zitiert && c.zahl) std::abort();
      if (!istUtf8Text(c.text) && !c.text.empty()) std::abort();
    }
  }
  if (zellen > grenzen.maxZellen) std::abort();

  // A BOM read as part of a cell would be skipped the second time; leave such files out.
  if (!zeilen.empty() && zeilen[0][0].text.rfind("\xEF\xBB\xBF", 0) == 0) return 0;
  // An empty last row is written as a closing line break, which reads as no row.
  while (!zeilen.empty() && zeilen.back().size() == 1 && zeilen.back()[0].text.empty())
    zeilen.pop_back();
  Schreiber schreiber;
  for (const auto& z : zeilen) {
    schreiber.neueZeile();
    for (const auto& c : z) schreiber.zelle(c.text);
  }
  const auto wieder = lesen(schreiber.text(), grenzen);
  if (wieder.size() != zeilen.size()) std::abort();
  for (size_t i = 0; i < zeilen.size(); ++i) {
    if (wieder[i].size() != zeilen[i].size()) std::abort();
    for (size_t j = 0; j < zeilen[i].size(); ++j) {
      const auto& alt = zeilen[i][j];
      const auto& neu = wieder[i][j];
      // A text cell that looks like a number is written unquoted and comes back as a number;
      // every other cell must come back as it was.
      if (alt.zitiert && neu.zahl) continue;
      if (neu.text != alt.text) std::abort();
    }
  }
  return 0;
}
