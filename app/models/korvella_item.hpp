#pragma once

#include <optional>
#include <string>

#include "enums/mengeneinheit.hpp"
#include "models/json_text_map.hpp"

namespace korvella {


// One article on a supermarket's shopping list.
struct KorvellanItem {
  std::string id;
  std::string name;
  std::optional<TextMap> nameTranslations;
  std::optional<std::string> bemerkung;
  long long anzahl = 1;
  bool istErledigt = false;
  // The NAME of the category, not its identifier.
  std::optional<std::string> kategorie;
  std::optional<double> menge;
  std::optional<Mengeneinheit> einheit;
  std::optional<double> preis;
  std::optional<std::string> farbe;
  // A file path, or the picture itself as base64 text.
  std::optional<std::string> fotoPath;

  std::string mengeString() const;
  std::string einheitString() const;
  std::string preisString() const;

  Json toJson() const;
  static KorvellanItem fromJson(const Json& j);

  bool operator==(const KorvellanItem&) const = default;
};

}  // namespace korvella
