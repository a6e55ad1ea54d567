#pragma once

#include <string>
#include <vector>

#include "models/json_fehler.hpp"

namespace korvella {

// A supermarket with its own order of categories (by name) and articles (by identifier).
struct Supermarkt {
  // Also names the supermarket's stored article list.
  std::string id;
  std::string name;
  std::string farbe;
  std::vector<std::string> kategorieReihenfolge;
  std::vector<std::string> artikelReihenfolge;

  Json toJson() const;
  static Supermarkt fromJson(const Json& j);

  bool operator==(const Supermarkt&) const = default;
};

}  // namespace korvella
