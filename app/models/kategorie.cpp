/*
 * Converts a category to and from JSON and finds translated product names by their position in the
 * product list.
 */
#include "models/kategorie.hpp"

#include <algorithm>

namespace korvella {

namespace {
constexpr const char* kRecord = "Kategorie";
}

// Finds the product's index in `produkte` and takes the same index from the language's list. With
// produkte {"Milch", "Brot"} and an "en" list of just {"Milk"}, "Milch" gives "Milk", while "Brot"
// has index 1, past the end, and stays "Brot". Each failed lookup returns the given name; a name
// listed twice uses its first position.
std::string Kategorie::getTranslatedProdukt(const std::string& produkt,
                                            const std::string& sprache) const {
  if (sprache == "de" || !produkteTranslations) return produkt;
  auto liste = produkteTranslations->find(sprache);
  if (liste == produkteTranslations->end()) return produkt;
  auto it = std::find(produkte.begin(), produkte.end(), produkt);
  if (it == produkte.end()) return produkt;
  const auto i = static_cast<size_t>(it - produkte.begin());
  return i < liste->second.size() ? liste->second[i] : produkt;
}

Json Kategorie::toJson() const {
  Json j = Json::object();
  j["id"] = id;
  j["name"] = name;
  j["produkte"] = produkte;
  j["produkteTranslations"] = textListenMapAlsJson(produkteTranslations);
  j["nameTranslations"] = textMapAlsJson(nameTranslations);
  // Both branches are wrapped in Json because ?: needs one common type for number and null.
  j["iconCodePoint"] = iconCodePoint ? Json(*iconCodePoint) : Json(nullptr);
  return j;
}

Kategorie Kategorie::fromJson(const Json& j) {
  using namespace json_lesen;
  objekt(j, kRecord);
  Kategorie k;
  k.id = text(j, kRecord, "id");
  k.name = text(j, kRecord, "name");
  k.produkte = textListe(j, kRecord, "produkte");
  k.produkteTranslations = textListenMapAusJson(j, kRecord, "produkteTranslations");
  k.nameTranslations = textMapAusJson(j, kRecord, "nameTranslations");
  k.iconCodePoint = ganzzahlOderNichts(j, kRecord, "iconCodePoint");
  return k;
}

}  // namespace korvella
