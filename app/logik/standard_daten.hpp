#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "models/kategorie.hpp"
#include "models/notizbuch.hpp"
#include "models/supermarkt.hpp"

namespace korvella {

// What a fresh data directory starts with. The tables are built on first use and live for the
// whole run; the builders hand out new records with new identifiers on every call.

struct StandardSupermarkt {
  std::string name;
  std::string farbe;
};

// Category name -> its standard products, in table order.
using StandardProdukte = nlohmann::ordered_map<std::string, std::vector<std::string>>;

// The six standard supermarkets, in table order (first start only).
const std::vector<StandardSupermarkt>& standardSupermaerkte();
// The thirteen standard category names, in table order.
const std::vector<std::string>& standardKategorien();
// Also used by the reset and handed to the edit page.
const StandardProdukte& standardProdukte();
// An import sets an entry for the rest of the run; the table is never stored.
void standardProduktSetzen(const std::string& kategorie, std::vector<std::string> produkte);

// One supermarket per standard row, each with a new UUID and empty orders.
std::vector<Supermarkt> erzeugeStandardSupermaerkte();
// One category per standard name, each with a new UUID, its own copy of the standard products,
// no translations and no icon.
std::vector<Kategorie> erzeugeStandardKategorien();
// The notebook a store without notebooks gets: the empty text as identifier, named "Standard".
Notizbuch erzeugeStandardNotizbuch();

// A random version-4 UUID in the usual 36-character form.
std::string neueUuid();

}  // namespace korvella
