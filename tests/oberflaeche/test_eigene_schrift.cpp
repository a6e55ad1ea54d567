// The icons are characters of the Material Icons font, which the program carries and loads for
// itself. This test runs with a fontconfig that hides the system's copy of that font (see
// tests/dateien/schriften_ohne_icons.conf), as on a machine without the font package.

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>

#include <string>

#include <gtest/gtest.h>

#include "thema.hpp"

namespace {

struct Treffer {
  int unbekannt = -1;
  std::string datei;
};

// How "add" (U+E145) in the icon font is drawn: glyphs missing, and the font file used.
Treffer iconZeichnen() {
  PangoFontMap* karte = pango_cairo_font_map_get_default();
  PangoContext* kontext = pango_font_map_create_context(karte);
  PangoLayout* layout = pango_layout_new(kontext);
  PangoFontDescription* beschreibung = pango_font_description_from_string("Material Icons 24px");
  pango_layout_set_font_description(layout, beschreibung);
  pango_layout_set_text(layout, "\ue145", -1);
  Treffer t;
  t.unbekannt = pango_layout_get_unknown_glyphs_count(layout);
  if (PangoFont* schrift = pango_font_map_load_font(karte, kontext, beschreibung)) {
    FcChar8* datei = nullptr;
    if (PANGO_IS_FC_FONT(schrift) &&
        FcPatternGetString(pango_fc_font_get_pattern(PANGO_FC_FONT(schrift)), FC_FILE, 0, &datei) ==
            FcResultMatch)
      t.datei = reinterpret_cast<const char*>(datei);
    g_object_unref(schrift);
  }
  pango_font_description_free(beschreibung);
  g_object_unref(layout);
  g_object_unref(kontext);
  return t;
}

TEST(EigeneSchrift, IconsKommenAusDerMitgebrachtenSchrift) {
  const std::string daten = std::string(KORVELLA_TEST_BUNDLE) + "/data";

  const Treffer vorher = iconZeichnen();
  ASSERT_GT(vorher.unbekannt, 0) << "the system's icon font is not hidden: " << vorher.datei;

  EXPECT_EQ(korvella::eigeneSchriftenLaden(daten), 1);
  const Treffer nachher = iconZeichnen();
  EXPECT_EQ(nachher.unbekannt, 0);
  EXPECT_EQ(nachher.datei, daten + "/fonts/MaterialIcons-Regular.ttf");
}

TEST(EigeneSchrift, OhneOrdnerBleibtAllesWieEsIst) {
  EXPECT_EQ(korvella::eigeneSchriftenLaden("/nonexistent"), 0);
}

}  // namespace
