/*
 * Holds a notebook's data together with its notes.
 */
#pragma once

#include <string>
#include <vector>

#include "models/notiz.hpp"

namespace korvella {

// A named notebook.
struct Notizbuch {
  std::string id;
  std::string name;
  std::vector<Notiz> notizen;
  // Taken anew at each construction, so two default-constructed notebooks can compare unequal.
  Zeitpunkt erstelltAm = jetzt();
  Zeitpunkt geaendertAm = jetzt();

  Json toJson() const;
  static Notizbuch fromJson(const Json& j);

  bool operator==(const Notizbuch&) const = default;
};

}  // namespace korvella
