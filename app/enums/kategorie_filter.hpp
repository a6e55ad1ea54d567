#pragma once

namespace korvella {

// Which categories the shopping list shows. Held in memory only.
enum class KategorieFilter {
  alle,
  mitArtikeln,
  mitAusgewaehlten,
  mitNichtErledigten,
};

}  // namespace korvella
