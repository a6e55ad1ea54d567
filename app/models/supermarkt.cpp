/*
 * Converts a supermarket to and from JSON under the same keys in both directions. Both orders are
 * written as plain arrays of texts, so an entry's position in the array is all that records its
 * rank.
 */
#include "models/supermarkt.hpp"

namespace korvella {

namespace {
constexpr const char* kRecord = "Supermarkt";
}

Json Supermarkt::toJson() const {
  Json j = Json::object();
  j["id"] = id;
  j["name"] = name;
  j["farbe"] = farbe;
  j["kategorieReihenfolge"] = kategorieReihenfolge;
  j["artikelReihenfolge"] = artikelReihenfolge;
  return j;
}

Supermarkt Supermarkt::fromJson(const Json& j) {
  using namespace json_lesen;
  objekt(j, kRecord);
  Supermarkt s;
  s.id = text(j, kRecord, "id");
  s.name = text(j, kRecord, "name");
  s.farbe = text(j, kRecord, "farbe");
  s.kategorieReihenfolge = textListe(j, kRecord, "kategorieReihenfolge");
  s.artikelReihenfolge = textListe(j, kRecord, "artikelReihenfolge");
  return s;
}

}  // namespace korvella
