#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvella {

// An ARGB colour as 0xAARRGGBB.
struct Farbe {
  std::uint32_t argb = 0xFF000000;

  constexpr std::uint8_t alpha() const { return (argb >> 24) & 0xFF; }
  constexpr std::uint8_t rot() const { return (argb >> 16) & 0xFF; }
  constexpr std::uint8_t gruen() const { return (argb >> 8) & 0xFF; }
  constexpr std::uint8_t blau() const { return argb & 0xFF; }
  constexpr double rotAnteil() const { return rot() / 255.0; }
  constexpr double gruenAnteil() const { return gruen() / 255.0; }
  constexpr double blauAnteil() const { return blau() / 255.0; }

  // "#RRGGBB" in upper case; the alpha is not written.
  std::string alsText() const;
  // Relative luminance 0..1, for choosing a readable text colour on top of it.
  double helligkeit() const;

  bool operator==(const Farbe&) const = default;
};

inline constexpr Farbe kSchwarz{0xFF000000};
inline constexpr Farbe kWeiss{0xFFFFFFFF};
inline constexpr Farbe kGrau{0xFF9E9E9E};

// Colour text "#RRGGBB" (either case) to a colour; anything else gives `ersatz` (black unless
// the caller wants another, as the move dialog does with grey).
Farbe _hexToColorSafe(std::string_view text, Farbe ersatz = kSchwarz);

// Contrast ratio of two opaque colours, 1..21 (WCAG).
double kontrast(Farbe a, Farbe b);

// Small text on `hintergrund`: dark on light colours, white on dark ones, whichever reads
// better; it reaches 4.5:1 on any opaque background.
Farbe textFarbeAuf(Farbe hintergrund);

// `farbe` as text on `hintergrund`: the colour itself when it reads there, else the same hue
// darkened (or, on a dark background, lightened) just enough to reach `mindestens`.
Farbe lesbarAuf(Farbe farbe, Farbe hintergrund, double mindestens = 4.5);

// The supermarket palette: 375 colour texts, saturation 100..0 outermost, then lightness
// 90..10, then 15 hues from red around the wheel.
std::vector<std::string> generate256Colors();

}  // namespace korvella
