#pragma once

#include <string>

#include "models/json_fehler.hpp"
#include "utils/zeit.hpp"

namespace korvella {

// One note of a notebook.
struct Notiz {
  std::string id;
  std::string text;
  Zeitpunkt erstelltAm{};
  // The note has been turned into list articles.
  bool istVerteilt = false;

  Json toJson() const;
  static Notiz fromJson(const Json& j);

  bool operator==(const Notiz&) const = default;
};

namespace json_lesen {
Zeitpunkt zeit(const Json& j, const char* record, const char* key);
std::optional<Zeitpunkt> zeitOderNichts(const Json& j, const char* record, const char* key);
}  // namespace json_lesen

}  // namespace korvella
