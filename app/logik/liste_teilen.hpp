#pragma once

// Sharing a list without a server: as plain text (for the clipboard, a message, a mail) and as a
// QR code a phone camera reads.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logik/druck_liste.hpp"

namespace korvella {

// The printed list as text: its title, then each category as a heading with a box per open
// article, in the supermarket's order.
std::string teilenText(const DruckListe& liste);

// The modules of a QR code, row by row.
struct QrCode {
  int breite = 0;
  std::vector<bool> dunkel;  // breite * breite
  bool punkt(int x, int y) const { return dunkel[static_cast<std::size_t>(y * breite + x)]; }
};

// None when the text does not fit into one code (about 2,900 bytes at the lowest correction
// level; a list that long belongs on the server: sync).
std::optional<QrCode> qrCode(std::string_view text);

// Writes the code as a PNG, `pixel` pixels per module with the quiet zone of four modules the
// standard asks for. Empty when written, else why not. An existing file is replaced only whole.
std::string qrPngSchreiben(const QrCode& code, const std::filesystem::path& datei, int pixel = 8);

}  // namespace korvella
