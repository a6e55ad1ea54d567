#pragma once

#include "models/korvella_item.hpp"

namespace korvella {

// What the add-article page hands back when the user saved: the new article (the list gives
// it a fresh identifier) and whether its name shall also become a standard product.
struct ArtikelHinzufuegenResult {
  KorvellanItem artikel;
  bool alsStandardprodukt = false;

  bool operator==(const ArtikelHinzufuegenResult&) const = default;
};

}  // namespace korvella
