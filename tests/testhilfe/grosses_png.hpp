#pragma once

// A valid PNG that claims many pixels in few bytes: one bit of grey per pixel, all black, so
// 8200 × 8200 pixels take a few kilobytes of file but hundreds of megabytes once decoded. Made
// here, so no large file is kept in the tree.

#include <algorithm>
#include <cstdint>
#include <string>

#include <gio/gio.h>

namespace korvella::test {

inline std::uint32_t pngCrc(const std::string& daten) {
  static const auto tabelle = [] {
    struct T {
      std::uint32_t w[256];
    } t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t.w[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : daten) c = tabelle.w[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

inline void pngZahl(std::string& s, std::uint32_t v) {
  for (int i = 3; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline void pngBlock(std::string& png, const char* art, const std::string& inhalt) {
  pngZahl(png, static_cast<std::uint32_t>(inhalt.size()));
  const std::string mitArt = std::string(art) + inhalt;
  png += mitArt;
  pngZahl(png, pngCrc(mitArt));
}

inline std::string grossesPng(std::uint32_t breite, std::uint32_t hoehe) {
  // Every row is a filter byte 0 and the row's bits, all zero: the raw data is zeros only.
  std::uint64_t roh = static_cast<std::uint64_t>(hoehe) * (1 + (breite + 7) / 8);
  GConverter* zlib = G_CONVERTER(g_zlib_compressor_new(G_ZLIB_COMPRESSOR_FORMAT_ZLIB, 9));
  const std::string nullen(1 << 20, '\0');
  std::string gepackt;
  char aus[1 << 16];
  while (true) {
    const std::size_t stueck = static_cast<std::size_t>(std::min<std::uint64_t>(roh, nullen.size()));
    const bool ende = stueck == roh;
    gsize gelesen = 0;
    gsize geschrieben = 0;
    const GConverterResult r =
        g_converter_convert(zlib, nullen.data(), stueck, aus, sizeof aus,
                            ende ? G_CONVERTER_INPUT_AT_END : G_CONVERTER_NO_FLAGS, &gelesen,
                            &geschrieben, nullptr);
    gepackt.append(aus, geschrieben);
    roh -= gelesen;
    if (r == G_CONVERTER_FINISHED || r == G_CONVERTER_ERROR) break;
  }
  g_object_unref(zlib);

  std::string png = "\x89PNG\r\n\x1a\n";
  std::string kopf;
  pngZahl(kopf, breite);
  pngZahl(kopf, hoehe);
  kopf += std::string("\x01\x00\x00\x00\x00", 5);  // 1 bit, grey, deflate, no filter, no interlace
  pngBlock(png, "IHDR", kopf);
  pngBlock(png, "IDAT", gepackt);
  pngBlock(png, "IEND", "");
  return png;
}

}  // namespace korvella::test
