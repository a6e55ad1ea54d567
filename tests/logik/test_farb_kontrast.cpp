// Text on article colours: readable at 4.5:1 whatever colour the user picked.

#include <gtest/gtest.h>

#include "utils/color_utils.hpp"

namespace korvella {
namespace {

constexpr const char* kPalette[] = {"#FFFFFF", "#FFD700", "#FFA500", "#FF6347",
                                    "#DC143C", "#FF69B4", "#9370DB", "#4169E1",
                                    "#00CED1", "#32CD32", "#808080"};

TEST(FarbKontrast, BekannteVerhaeltnisse) {
  struct Fall {
    std::uint32_t a, b;
    double erwartet;
  };
  const Fall faelle[] = {
      {0xFF000000, 0xFFFFFFFF, 21.0},
      {0xFFFFFFFF, 0xFFFFFFFF, 1.0},
      {0xFF777777, 0xFFFFFFFF, 4.48},  // the classic grey that just fails
      {0xFF767676, 0xFFFFFFFF, 4.54},
      {0xFF757575, 0xFFFFD700, 3.28},  // the old detail grey on gold
  };
  for (const auto& f : faelle) {
    EXPECT_NEAR(kontrast(Farbe{f.a}, Farbe{f.b}), f.erwartet, 0.01) << std::hex << f.a << " " << f.b;
    EXPECT_DOUBLE_EQ(kontrast(Farbe{f.a}, Farbe{f.b}), kontrast(Farbe{f.b}, Farbe{f.a}));
  }
}

TEST(FarbKontrast, TextAufJederFarbeErreicht45) {
  struct Fall {
    const char* hintergrund;
    bool hell;  // light text expected
  };
  const Fall faelle[] = {
      {"#FFFFFF", false}, {"#FFD700", false}, {"#FFA500", false}, {"#FF6347", false},
      {"#DC143C", true},  {"#FF69B4", false}, {"#9370DB", false}, {"#4169E1", true},
      {"#00CED1", false}, {"#32CD32", false}, {"#808080", false}, {"#000000", true},
      {"#0066B3", true},  {"#E31837", true},  {"#7F7F7F", false}, {"#757575", true},
  };
  for (const auto& f : faelle) {
    const Farbe bg = _hexToColorSafe(f.hintergrund);
    const Farbe text = textFarbeAuf(bg);
    EXPECT_GE(kontrast(text, bg), 4.5) << f.hintergrund;
    EXPECT_EQ(text == kWeiss, f.hell) << f.hintergrund;
  }
  // Every grey level, the worst case for picking a side.
  for (std::uint32_t g = 0; g <= 255; ++g) {
    const Farbe bg{0xFF000000u | g << 16 | g << 8 | g};
    EXPECT_GE(kontrast(textFarbeAuf(bg), bg), 4.5) << g;
  }
}

TEST(FarbKontrast, FarbigerTextWirdNurSovielWieNoetigAbgedunkelt) {
  const Farbe weiss = kWeiss;
  for (const char* text : kPalette) {
    const Farbe f = _hexToColorSafe(text);
    const Farbe lesbar = lesbarAuf(f, weiss);
    EXPECT_GE(kontrast(lesbar, weiss), 4.5) << text;
    if (kontrast(f, weiss) >= 4.5) {
      EXPECT_EQ(lesbar, f) << text;
    } else {
      EXPECT_NE(lesbar, f) << text;
      // Darkened, not replaced: the hue's order of channels stays.
      EXPECT_LE(lesbar.rot(), f.rot());
      EXPECT_LE(lesbar.gruen(), f.gruen());
      EXPECT_LE(lesbar.blau(), f.blau());
      EXPECT_LT(kontrast(lesbar, weiss), 5.0) << text << " darkened more than needed";
    }
  }
  // Crimson reads on white as it is; gold and white do not.
  EXPECT_EQ(lesbarAuf(_hexToColorSafe("#DC143C"), weiss), _hexToColorSafe("#DC143C"));
  EXPECT_NE(lesbarAuf(_hexToColorSafe("#FFD700"), weiss), _hexToColorSafe("#FFD700"));
  // On a dark background colours are lightened instead.
  const Farbe dunkel{0xFF202020};
  const Farbe blau = lesbarAuf(_hexToColorSafe("#0000FF"), dunkel);
  EXPECT_GE(kontrast(blau, dunkel), 4.5);
  EXPECT_GE(blau.rot(), 0);
  EXPECT_GT(blau.gruen(), 0);
}

}  // namespace
}  // namespace korvella
