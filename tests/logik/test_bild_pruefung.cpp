// Pictures within bounds: the size read from the header alone, pictures of too many pixels
// refused before decoding, and small decodes at the size asked for.
#include <gtest/gtest.h>

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "logik/bild_pruefung.hpp"
#include "testhilfe/grosses_png.hpp"

namespace korvella {
namespace {

std::string bildBytes(int breite, int hoehe, const char* art) {
  GdkPixbuf* p = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, breite, hoehe);
  gdk_pixbuf_fill(p, 0x336699FF);
  gchar* puffer = nullptr;
  gsize laenge = 0;
  gdk_pixbuf_save_to_buffer(p, &puffer, &laenge, art, nullptr, nullptr);
  std::string bytes(puffer, laenge);
  g_free(puffer);
  g_object_unref(p);
  return bytes;
}

// Test the header gives the size without decoding, also of a picture that would take gigabytes
// and of one cut off after its header; bytes that are no picture give none.
TEST(BildPruefung, MasseAusDemKopf) {
  const std::string png = test::grossesPng(20000, 20000);
  struct Fall {
    const char* was;
    std::string bytes;
    std::optional<std::pair<int, int>> masse;
  };
  const Fall faelle[] = {
      {"png", bildBytes(40, 30, "png"), std::pair{40, 30}},
      {"jpeg", bildBytes(64, 48, "jpeg"), std::pair{64, 48}},
      {"20000 x 20000", png, std::pair{20000, 20000}},
      {"cut off after the header", png.substr(0, 100), std::pair{20000, 20000}},
      {"no picture", "das ist kein Bild", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    const auto m = bildMasse(f.bytes);
    ASSERT_EQ(m.has_value(), f.masse.has_value());
    if (m) {
      EXPECT_EQ(std::pair(m->breite, m->hoehe), *f.masse);
    }
  }
}

// Test the pixel limit: at the limit a picture is within it, one pixel row more is not; a
// picture past it is refused with its size, whether decoded whole or small.
TEST(BildPruefung, ZuVielePixelWerdenNichtDekodiert) {
  EXPECT_FALSE(zuVielePixel({8000, 8000}));
  EXPECT_TRUE(zuVielePixel({8000, 8001}));
  EXPECT_TRUE(zuVielePixel({0, 10}));
  EXPECT_TRUE(zuVielePixel({1 << 30, 1 << 30}));
  const std::string bombe = test::grossesPng(8200, 8200);
  for (int seite : {0, 40}) {
    const DekodiertesBild d = bildDekodieren(bombe, seite);
    EXPECT_EQ(d.art, DekodiertesBild::Art::zuGross) << seite;
    EXPECT_FALSE(d.bild);
    ASSERT_TRUE(d.masse);
    EXPECT_EQ(d.masse->breite, 8200);
  }
  EXPECT_EQ(bildDekodieren(test::grossesPng(20000, 20000), 40).art, DekodiertesBild::Art::zuGross);
  EXPECT_EQ(bildDekodieren("kein Bild", 40).art, DekodiertesBild::Art::keinBild);
}

// Test a thumbnail comes out at its size, with the shorter side as asked and the sides in
// proportion; a picture smaller than asked keeps its size; seite 0 decodes whole.
TEST(BildPruefung, VorschauInIhrerGroesse) {
  struct Fall {
    const char* art;
    int breite, hoehe, seite, erwartetBreite, erwartetHoehe;
  };
  const Fall faelle[] = {
      {"png", 400, 300, 40, 53, 40},  {"jpeg", 800, 600, 60, 80, 60}, {"png", 30, 20, 40, 30, 20},
      {"png", 300, 400, 40, 40, 53}, {"png", 120, 90, 0, 120, 90},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.art) + " " + std::to_string(f.breite) + " " + std::to_string(f.seite));
    const DekodiertesBild d = bildDekodieren(bildBytes(f.breite, f.hoehe, f.art), f.seite);
    ASSERT_EQ(d.art, DekodiertesBild::Art::ok);
    EXPECT_EQ(gdk_pixbuf_get_width(d.bild.get()), f.erwartetBreite);
    EXPECT_EQ(gdk_pixbuf_get_height(d.bild.get()), f.erwartetHoehe);
  }
}

}  // namespace
}  // namespace korvella
