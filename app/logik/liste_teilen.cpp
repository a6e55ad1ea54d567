/*
 * Turns a print list into plain text, and a text into QR modules that can be written as a PNG. The
 * text and QR steps work in memory; only the PNG step touches the disk, reporting failure as a
 * message.
 */
#include "logik/liste_teilen.hpp"

#include <cerrno>
#include <cstring>
#include <memory>

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <qrencode.h>

namespace korvella {

// Optional parts bring their own separators, so an empty one leaves no gap: count 2, name Milch,
// amount 1 l and no price or remark give "2 Milch 1 l" after the box. Without sections the text
// ends with leerText and carries no total.
std::string teilenText(const DruckListe& liste) {
  std::string text = liste.titel + "\n" + liste.untertitel + "\n";
  if (liste.abschnitte.empty()) return text + "\n" + liste.leerText + "\n";
  for (const DruckAbschnitt& a : liste.abschnitte) {
    text += "\n" + a.titel + "\n";
    for (const DruckArtikel& x : a.artikel) {
      // U+2610 BALLOT BOX, the box a person ticks.
      std::string zeile = "\u2610 ";
      if (!x.anzahl.empty()) zeile += x.anzahl + " ";
      zeile += x.name;
      if (!x.menge.empty()) zeile += " " + x.menge;
      if (!x.preis.empty()) zeile += " (" + x.preis + ")";
      if (!x.bemerkung.empty()) zeile += " \u2013 " + x.bemerkung;
      text += zeile + "\n";
    }
  }
  if (liste.gesamt) text += "\n" + *liste.gesamt + "\n";
  return text;
}

std::optional<QrCode> qrCode(std::string_view text) {
  // 8-bit mode takes the UTF-8 bytes as they are; the lowest correction level fits the most.
  QRcode* q = QRcode_encodeData(static_cast<int>(text.size()),
                                reinterpret_cast<const unsigned char*>(text.data()), 0, QR_ECLEVEL_L);
  // Null for text that is too long, and for empty text too.
  if (!q) return std::nullopt;
  QrCode code;
  code.breite = q->width;
  code.dunkel.resize(static_cast<std::size_t>(q->width) * static_cast<std::size_t>(q->width));
  // Only the lowest bit tells dark from light; the higher bits describe the module's role in the
  // symbol.
  for (std::size_t i = 0; i < code.dunkel.size(); ++i) code.dunkel[i] = (q->data[i] & 1) != 0;
  QRcode_free(q);
  return code;
}

std::string qrPngSchreiben(const QrCode& code, const std::filesystem::path& datei, int pixel) {
  constexpr int kRand = 4;
  // The margin counts on both sides: 21 modules at 8 pixels give (21 + 8) * 8 = 232 pixels.
  const int seite = (code.breite + 2 * kRand) * pixel;
  GdkPixbuf* bild = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, seite, seite);
  if (!bild) return "out of memory";
  // White everywhere first, so the quiet zone and light modules need no drawing.
  gdk_pixbuf_fill(bild, 0xFFFFFFFF);
  guchar* pixelDaten = gdk_pixbuf_get_pixels(bild);
  // Rows may be padded, so the row step comes from the library rather than from seite * 3.
  const int zeile = gdk_pixbuf_get_rowstride(bild);
  for (int y = 0; y < code.breite; ++y)
    for (int x = 0; x < code.breite; ++x) {
      if (!code.punkt(x, y)) continue;
      for (int dy = 0; dy < pixel; ++dy) {
        // At 8 pixels per module, module (0, 0) starts in row 32 at byte 96, three bytes per
        // pixel.
        guchar* p = pixelDaten + static_cast<std::ptrdiff_t>((y + kRand) * pixel + dy) * zeile +
                    static_cast<std::ptrdiff_t>((x + kRand) * pixel) * 3;
        std::memset(p, 0, static_cast<std::size_t>(pixel) * 3);
      }
    }
  // Written beside the target and renamed, so an existing file is never left half-written.
  const std::filesystem::path neu = datei.string() + ".neu";
  GError* fehler = nullptr;
  const bool ok = gdk_pixbuf_save(bild, neu.c_str(), "png", &fehler, nullptr);
  g_object_unref(bild);
  if (!ok) {
    // Copied before g_clear_error frees the message.
    std::string warum = fehler ? fehler->message : "unknown error";
    g_clear_error(&fehler);
    std::error_code ec;
    std::filesystem::remove(neu, ec);
    return warum;
  }
  std::error_code ec;
  std::filesystem::rename(neu, datei, ec);
  if (ec) {
    std::filesystem::remove(neu, ec);
    return ec.message();
  }
  return {};
}

}  // namespace korvella
