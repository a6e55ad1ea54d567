/*
 * Turns optional language maps into JSON and back, one kind with a text and one with a list of
 * texts per language. An absent map is written as null, and a missing key or null is read as an
 * absent map, so it stays distinct from an empty one. The readers throw JsonFehler at the first
 * value of the wrong type, so a caller gets a whole map or none.
 */
#include "models/json_text_map.hpp"

#include "models/json_parsen.hpp"

namespace korvella {

Json textMapAlsJson(const std::optional<TextMap>& m) {
  if (!m) return nullptr;
  Json j = Json::object();
  // Appending without a search is allowed here because j starts empty and the map yields each key
  // once.
  for (const auto& [k, v] : *m) jsonAnhaengen(j, k, v);
  return j;
}

std::optional<TextMap> textMapAusJson(const Json& j, const char* record, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return std::nullopt;
  if (!it->is_object()) throw JsonFehler(record, key, "expected an object of strings or null");
  TextMap m;
  for (const auto& [k, v] : it->items()) {
    // The key comes from the data, so the message quotes only an excerpt of it.
    if (!v.is_string()) throw JsonFehler(record, key, "value for \"" + textAuszug(k) + "\" is not a string");
    m[k] = v.get<std::string>();
  }
  return m;
}

Json textListenMapAlsJson(const std::optional<TextListenMap>& m) {
  if (!m) return nullptr;
  Json j = Json::object();
  for (const auto& [k, v] : *m) jsonAnhaengen(j, k, v);
  return j;
}

std::optional<TextListenMap> textListenMapAusJson(const Json& j, const char* record,
                                                  const char* key) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return std::nullopt;
  if (!it->is_object()) throw JsonFehler(record, key, "expected an object of string lists or null");
  TextListenMap m;
  for (const auto& [k, v] : it->items()) {
    if (!v.is_array()) throw JsonFehler(record, key, "value for \"" + textAuszug(k) + "\" is not a list");
    // An empty list is kept: {"en": []} gives one entry without texts.
    std::vector<std::string> liste;
    for (const auto& e : v) {
      if (!e.is_string())
        throw JsonFehler(record, key, "list for \"" + textAuszug(k) + "\" holds a non-string");
      liste.push_back(e.get<std::string>());
    }
    m[k] = std::move(liste);
  }
  return m;
}

}  // namespace korvella
