#include "logik/bild_pruefung.hpp"

#include <algorithm>
#include <cmath>

#include <gdk-pixbuf/gdk-pixbuf.h>

namespace korvella {

namespace {

// Bytes go to the decoder in pieces, so a refusal at the header stops the rest from being read.
constexpr std::size_t kStueck = 64 * 1024;

struct Lauf {
  int seite = 0;
  bool nurKopf = false;
  bool zuGross = false;
  std::optional<BildMasse> masse;
};

void groesseBereit(GdkPixbufLoader* loader, int breite, int hoehe, gpointer daten) {
  auto* lauf = static_cast<Lauf*>(daten);
  lauf->masse = BildMasse{breite, hoehe};
  // A size of 0 × 0 tells the decoder to stop before it allocates anything.
  if (zuVielePixel(*lauf->masse)) {
    lauf->zuGross = true;
    gdk_pixbuf_loader_set_size(loader, 0, 0);
    return;
  }
  if (lauf->nurKopf) {
    gdk_pixbuf_loader_set_size(loader, 0, 0);
    return;
  }
  const int kurz = std::min(breite, hoehe);
  if (lauf->seite <= 0 || kurz <= lauf->seite) return;
  const double f = static_cast<double>(lauf->seite) / kurz;
  gdk_pixbuf_loader_set_size(loader, std::max(1, static_cast<int>(std::lround(breite * f))),
                             std::max(1, static_cast<int>(std::lround(hoehe * f))));
}

// Feeds the loader until it fails, the bytes end or the run has what it needs. Errors are not
// asked for: the answer is only whether a picture came out.
PixbufZeiger laufen(std::string_view bytes, Lauf& lauf) {
  if (bytes.empty()) return {};
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
  g_signal_connect(loader, "size-prepared", G_CALLBACK(groesseBereit), &lauf);
  bool ok = true;
  for (std::size_t i = 0; i < bytes.size() && ok; i += kStueck) {
    const std::size_t n = std::min(kStueck, bytes.size() - i);
    ok = gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(bytes.data() + i), n, nullptr);
    if (lauf.zuGross || (lauf.nurKopf && lauf.masse)) ok = false;
  }
  // Closed in any case so the loader frees what it holds.
  const bool geschlossen = gdk_pixbuf_loader_close(loader, nullptr);
  PixbufZeiger bild;
  if (ok && geschlossen) {
    if (GdkPixbuf* p = gdk_pixbuf_loader_get_pixbuf(loader)) bild.reset(GDK_PIXBUF(g_object_ref(p)));
  }
  g_object_unref(loader);
  return bild;
}

}  // namespace

void PixbufFreigabe::operator()(GdkPixbuf* bild) const { g_object_unref(bild); }

bool zuVielePixel(BildMasse masse) {
  return masse.breite <= 0 || masse.hoehe <= 0 ||
         static_cast<std::int64_t>(masse.breite) * masse.hoehe > kMaxBildPixel;
}

std::optional<BildMasse> bildMasse(std::string_view bytes) {
  Lauf lauf;
  lauf.nurKopf = true;
  laufen(bytes, lauf);
  return lauf.masse;
}

DekodiertesBild bildDekodieren(std::string_view bytes, int seite) {
  Lauf lauf;
  lauf.seite = seite;
  DekodiertesBild ergebnis;
  PixbufZeiger bild = laufen(bytes, lauf);
  ergebnis.masse = lauf.masse;
  if (lauf.zuGross) {
    ergebnis.art = DekodiertesBild::Art::zuGross;
    return ergebnis;
  }
  if (!bild) return ergebnis;
  // A decoder that never told its size is checked on what it made.
  if (!lauf.masse &&
      zuVielePixel({gdk_pixbuf_get_width(bild.get()), gdk_pixbuf_get_height(bild.get())})) {
    ergebnis.art = DekodiertesBild::Art::zuGross;
    return ergebnis;
  }
  ergebnis.art = DekodiertesBild::Art::ok;
  ergebnis.bild = std::move(bild);
  return ergebnis;
}

}  // namespace korvella
