// libFuzzer target for reading outside JSON: never crashes or recurses without bound, refuses
// nesting over the limit with a short message, otherwise gives exactly what nlohmann's own
// parser gives, and the records read from it write back to JSON that reads the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "models/json_parsen.hpp"
#include "models/kategorie.hpp"
#include "models/korvella_item.hpp"
#include "models/supermarkt.hpp"

using namespace korvella;

namespace {

// Deepest nesting of arrays and objects, without recursion.
int tiefe(const Json& wurzel) {
  int groesste = 0;
  std::vector<std::pair<const Json*, int>> offen{{&wurzel, 0}};
  while (!offen.empty()) {
    auto [j, t] = offen.back();
    offen.pop_back();
    if (!j->is_structured()) continue;
    groesste = std::max(groesste, t + 1);
    for (const auto& kind : *j) offen.push_back({&kind, t + 1});
  }
  return groesste;
}

// fromJson, toJson and back: the second reading writes what the first wrote.
template <typename T>
void hinUndZurueck(const Json& e) {
  std::string einmal;
  try {
    einmal = T::fromJson(e).toJson().dump();
  } catch (const JsonFehler&) {
    return;
  }
  const std::string zweimal = T::fromJson(jsonParsen(einmal)).toJson().dump();
  if (einmal != zweimal) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t laenge) {
  const std::string_view text(reinterpret_cast<const char*>(daten), laenge);
  Json j;
  try {
    j = jsonParsen(text);
  } catch (const JsonLeseFehler& e) {
    if (std::string_view(e.what()).size() > 400) std::abort();
    // Refused as malformed only what nlohmann refuses too.
    if (!e.zuTief() && Json::accept(text)) std::abort();
    return 0;
  }
  if (tiefe(j) > kJsonMaxTiefe) std::abort();
  if (j != Json::parse(text) || j.dump() != Json::parse(text).dump()) std::abort();
  if (jsonParsen(j.dump()) != j) std::abort();

  if (j.is_array()) {
    for (const auto& e : j) {
      hinUndZurueck<KorvellanItem>(e);
      hinUndZurueck<Kategorie>(e);
      hinUndZurueck<Supermarkt>(e);
    }
  }
  return 0;
}
