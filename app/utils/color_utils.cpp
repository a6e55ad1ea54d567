/*
 * Colour arithmetic for readable text and for the palette. Contrast rests on relative luminance,
 * and both text colour functions decide by contrast: one picks among fixed colours, the other
 * mixes a given colour towards black or white. Alpha plays no part in the calculations.
 */
#include "utils/color_utils.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace korvella {

std::string Farbe::alsText() const {
  // Exactly "#", six digits and the terminating null; the mask keeps alpha from adding digits.
  char puffer[8];
  std::snprintf(puffer, sizeof puffer, "#%06X", static_cast<unsigned>(argb & 0xFFFFFF));
  return puffer;
}

double Farbe::helligkeit() const {
  auto linear = [](double c) {
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  // The weights add up to 1, so black gives 0 and white gives 1.
  return 0.2126 * linear(rotAnteil()) + 0.7152 * linear(gruenAnteil()) +
         0.0722 * linear(blauAnteil());
}

double kontrast(Farbe a, Farbe b) {
  const double la = a.helligkeit();
  const double lb = b.helligkeit();
  // Ordering by luminance makes the arguments interchangeable. White and black give 1.05 / 0.05 =
  // 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

namespace {

// The theme's on-surface colour, softer than black; black where it falls short of 4.5:1.
constexpr Farbe kDunkel{0xFF191C20};

Farbe mischen(Farbe von, Farbe nach, double anteil) {
  auto kanal = [&](std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint32_t>(std::lround(a + (b - a) * anteil));
  };
  return Farbe{0xFF000000u | kanal(von.rot(), nach.rot()) << 16 |
               kanal(von.gruen(), nach.gruen()) << 8 | kanal(von.blau(), nach.blau())};
}

}  // namespace

Farbe textFarbeAuf(Farbe hintergrund) {
  hintergrund.argb |= 0xFF000000u;
  // The contrasts of white and black with one background multiply to 21, so the better one is at
  // least about 4.58. That is why black can be the last resort below.
  if (kontrast(kWeiss, hintergrund) > kontrast(kSchwarz, hintergrund)) return kWeiss;
  return kontrast(kDunkel, hintergrund) >= 4.5 ? kDunkel : kSchwarz;
}

Farbe lesbarAuf(Farbe farbe, Farbe hintergrund, double mindestens) {
  farbe.argb |= 0xFF000000u;
  hintergrund.argb |= 0xFF000000u;
  if (kontrast(farbe, hintergrund) >= mindestens) return farbe;
  // Black and white contrast equally at a luminance of about 0.179, so this picks the end with
  // more room.
  const Farbe ziel = hintergrund.helligkeit() > 0.18 ? kSchwarz : kWeiss;
  // Contrast grows steadily towards the target: the smallest step that is enough.
  double unten = 0.0;
  // The upper bound is either a share that passed the test or still 1.0. If even the pure target
  // falls short, the result is that target.
  double oben = 1.0;
  for (int i = 0; i < 20; ++i) {
    const double mitte = (unten + oben) / 2;
    if (kontrast(mischen(farbe, ziel, mitte), hintergrund) >= mindestens) oben = mitte;
    else unten = mitte;
  }
  Farbe ergebnis = mischen(farbe, ziel, oben);
  // Rounding to whole channels may land a hair short.
  for (double a = oben; kontrast(ergebnis, hintergrund) < mindestens && a < 1.0;) {
    a = std::min(1.0, a + 0.01);
    ergebnis = mischen(farbe, ziel, a);
  }
  return ergebnis;
}

Farbe _hexToColorSafe(std::string_view text, Farbe ersatz) {
  if (text.size() != 7 || text[0] != '#') return ersatz;
  std::uint32_t wert = 0;
  for (char c : text.substr(1)) {
    int ziffer;
    if (c >= '0' && c <= '9') ziffer = c - '0';
    else if (c >= 'a' && c <= 'f') ziffer = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') ziffer = c - 'A' + 10;
    else return ersatz;
    // Six digits fill 24 bits and never reach the alpha byte; "1A" gives 1 * 16 + 10 = 26.
    wert = wert * 16 + static_cast<std::uint32_t>(ziffer);
  }
  return Farbe{0xFF000000u | wert};
}

namespace {

// The usual HSL to RGB conversion; each channel rounded to the nearest 0..255.
Farbe hslZuRgb(double h, double s, double l) {
  // Hue in degrees below 360, the others 0..1. For 24, 1.0 and 0.9, chroma is 0.2, the second
  // channel 0.08 and the offset 0.8, which gives #FFE0CC.
  const double chroma = (1.0 - std::fabs(2.0 * l - 1.0)) * s;
  const double hs = h / 60.0;
  const double zweite = chroma * (1.0 - std::fabs(std::fmod(hs, 2.0) - 1.0));
  double r = 0, g = 0, b = 0;
  if (hs < 1) { r = chroma; g = zweite; }
  else if (hs < 2) { r = zweite; g = chroma; }
  else if (hs < 3) { g = chroma; b = zweite; }
  else if (hs < 4) { g = zweite; b = chroma; }
  else if (hs < 5) { r = zweite; b = chroma; }
  else { r = chroma; b = zweite; }
  const double m = l - chroma / 2.0;
  auto kanal = [m](double c) {
    return static_cast<std::uint32_t>(std::lround((c + m) * 255.0)) & 0xFF;
  };
  return Farbe{0xFF000000u | (kanal(r) << 16) | (kanal(g) << 8) | kanal(b)};
}

}  // namespace

std::vector<std::string> generate256Colors() {
  std::vector<std::string> farben;
  farben.reserve(375);
  // Whole-number steps keep the count exact: 5 * 5 * 15 = 375. At saturation 0 the hue has no
  // effect, so each lightness repeats one grey 15 times.
  for (int s : {100, 75, 50, 25, 0})
    for (int l : {90, 70, 50, 30, 10})
      for (int h = 0; h < 360; h += 24) farben.push_back(hslZuRgb(h, s / 100.0, l / 100.0).alsText());
  return farben;
}

}  // namespace korvella
