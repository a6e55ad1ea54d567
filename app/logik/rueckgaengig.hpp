#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "enums/kategorie_filter.hpp"
#include "models/kategorie.hpp"
#include "models/korvella_item.hpp"

namespace korvella {

// What a deletion, reset or move of the shopping list changed, kept so that it can be taken
// back: the lists in memory as they were before, and the stored text of every key the change
// wrote or removed (none: the key was missing). Photos stay where they are; only their paths
// are in the records.
struct RueckgaengigStand {
  std::vector<KorvellanItem> artikel;
  std::vector<Kategorie> kategorien;
  std::set<std::string> ausgewaehlteArtikel;
  bool auswahlModus = false;
  KategorieFilter kategorieFilter = KategorieFilter::mitArtikeln;
  std::string supermarktId;
  std::map<std::string, std::optional<std::string>> gespeichert;
  // Which change this is, and the number of list writes before and once it was done: any
  // later write means the lists moved on and putting the old ones back would lose that; a write
  // between an older change and this one ends the older one's chance with this one's undo.
  unsigned long nummer = 0;
  unsigned long vorherSchreibStand = 0;
  unsigned long schreibStand = 0;
};

}  // namespace korvella
