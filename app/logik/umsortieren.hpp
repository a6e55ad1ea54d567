#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace korvella {

// A drag in a reorderable list: `neu` counts the dragged entry still in its old place, so a
// move downwards lands one before `neu`. False, with nothing changed, for positions outside
// the list (a drop that raced a change of the list).
template <typename T>
bool umsortieren(std::vector<T>& liste, std::size_t alt, std::size_t neu) {
  if (alt >= liste.size() || neu > liste.size()) return false;
  if (alt < neu) --neu;
  if (alt == neu) return true;
  T eintrag = std::move(liste[alt]);
  liste.erase(liste.begin() + static_cast<std::ptrdiff_t>(alt));
  liste.insert(liste.begin() + static_cast<std::ptrdiff_t>(neu), std::move(eintrag));
  return true;
}

}  // namespace korvella
