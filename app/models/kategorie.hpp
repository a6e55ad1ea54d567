#pragma once

#include <optional>
#include <string>
#include <vector>

#include "models/json_text_map.hpp"

namespace korvella {

// A category with its standard products. Articles and supermarket orders refer to it by name.
struct Kategorie {
  std::string id;
  std::string name;
  std::vector<std::string> produkte;
  // Language code -> product names, position by position parallel to `produkte`.
  std::optional<TextListenMap> produkteTranslations;
  std::optional<TextMap> nameTranslations;
  // Carried along from stored or imported data; no screen sets it.
  std::optional<long long> iconCodePoint;

  std::string getTranslatedProdukt(const std::string& produkt, const std::string& sprache) const;

  Json toJson() const;
  static Kategorie fromJson(const Json& j);

  bool operator==(const Kategorie&) const = default;
};

}  // namespace korvella
