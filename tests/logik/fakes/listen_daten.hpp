/*
 * Builds list records from a few values and turns whole lists into JSON text and back, so tests
 * can fill a store and compare what it holds.
 */
#pragma once

// Small records for shopping-list tests.

#include <string>
#include <vector>

#include "models/json_fehler.hpp"
#include "models/kategorie.hpp"
#include "models/korvella_item.hpp"
#include "models/supermarkt.hpp"

namespace korvella::test {

inline KorvellanItem artikel(std::string id, std::string name, std::string kategorie = "",
                             bool erledigt = false) {
  KorvellanItem a;
  a.id = std::move(id);
  a.name = std::move(name);
  // An empty name leaves the field at its default instead of storing "" as a category.
  if (!kategorie.empty()) a.kategorie = std::move(kategorie);
  a.istErledigt = erledigt;
  return a;
}

inline Supermarkt supermarkt(std::string id, std::string name, std::string farbe = "#00529B") {
  Supermarkt s;
  s.id = std::move(id);
  s.name = std::move(name);
  s.farbe = std::move(farbe);
  return s;
}

inline Kategorie kategorie(std::string id, std::string name,
                           std::vector<std::string> produkte = {}) {
  Kategorie k;
  k.id = std::move(id);
  k.name = std::move(name);
  k.produkte = std::move(produkte);
  return k;
}

// The compact JSON text a list is stored as.
template <typename T>
std::string alsText(const std::vector<T>& liste) {
  // Starting from an array makes an empty list come out as "[]".
  Json a = Json::array();
  for (const auto& x : liste) a.push_back(x.toJson());
  return a.dump();
}

// Reverses alsText for types with a static fromJson. Nothing is caught here, so an exception from
// unreadable text reaches the test.
template <typename T>
std::vector<T> ausText(const std::string& text) {
  std::vector<T> liste;
  for (const auto& j : Json::parse(text)) liste.push_back(T::fromJson(j));
  return liste;
}

}  // namespace korvella::test
