#pragma once

// The colour choice every page offers for an article: the colours, the swatches the colour
// dialog shows and its answer.

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace korvella {

// The colour dialog's answer.
struct FarbWahl {
  enum class Art { abbrechen, farbe, keine };
  Art art = Art::abbrechen;
  // The chosen colour text, for Art::farbe.
  std::string farbe;
};

// The article colours offered, in this order.
inline constexpr std::array<const char*, 11> kArtikelFarben = {
    "#FFFFFF", "#FFD700", "#FFA500", "#FF6347", "#DC143C", "#FF69B4",
    "#9370DB", "#4169E1", "#00CED1", "#32CD32", "#808080",
};

// One swatch of the colour dialog.
struct FarbFeld {
  // None for the clear swatch (light grey with a grey cross).
  std::optional<std::string> farbe;
  // Equal to the article's colour: blue border 3 wide, else grey border 1 wide.
  bool ausgewaehlt = false;
  // The white swatch draws a grey square outline so that it can be seen.
  bool mitUmriss = false;

  bool operator==(const FarbFeld&) const = default;
};

// The eleven colours, and the clear swatch when the article has a colour.
std::vector<FarbFeld> farbDialogFelder(const std::optional<std::string>& aktuelleFarbe);

}  // namespace korvella
