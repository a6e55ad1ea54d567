#pragma once

// Decoding pictures from outside (picked files, imported cells, photos stored long ago) within
// bounds. A picture's memory grows with its pixels, not its bytes: a 1 MB PNG can claim
// 20000 × 20000 pixels and take gigabytes once decoded. So the size in the header is checked
// before any pixel is decoded, and a picture past the limit is refused.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

typedef struct _GdkPixbuf GdkPixbuf;

namespace korvella {

// 64 megapixels: the 48 and 50 megapixel modes of phone cameras fit; a full decode stays
// below 256 MB.
inline constexpr std::int64_t kMaxBildPixel = 64'000'000;
// A photo file is read whole; phone photos are a few megabytes.
inline constexpr std::size_t kMaxFotoBytes = std::size_t{64} << 20;

struct BildMasse {
  int breite = 0;
  int hoehe = 0;
};

// True when the picture has more than kMaxBildPixel pixels (or a size that is none).
bool zuVielePixel(BildMasse masse);

// The size the picture's header gives, read without decoding it; none when the bytes are no
// picture of a kind GdkPixbuf reads (or end before the size).
std::optional<BildMasse> bildMasse(std::string_view bytes);

struct PixbufFreigabe {
  void operator()(GdkPixbuf* bild) const;
};
using PixbufZeiger = std::unique_ptr<GdkPixbuf, PixbufFreigabe>;

struct DekodiertesBild {
  enum class Art { ok, keinBild, zuGross };
  Art art = Art::keinBild;
  // The picture, when ok.
  PixbufZeiger bild;
  // The header's size, when it was read.
  std::optional<BildMasse> masse;
};

// Decodes a picture, refused at its header when it has too many pixels. With `seite` > 0 the
// decoder is asked for a size whose shorter side is `seite` (JPEG then decodes at a fraction of
// the cost; other kinds are decoded whole, within the pixel limit, and scaled).
DekodiertesBild bildDekodieren(std::string_view bytes, int seite = 0);

}  // namespace korvella
