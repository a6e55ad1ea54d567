/*
 * Turns bytes into base64 text and back. Encoding packs three bytes into 24 bits and emits four
 * letters of six bits each; decoding collects six bits per letter and emits a byte whenever eight
 * are ready. Both directions share kZeichen, from which the reverse table is derived.
 */
#include "logik/base64.hpp"

#include <array>
#include <cstdint>

namespace korvella::base64 {

namespace {

constexpr char kZeichen[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Letters outside the alphabet, "=" included, keep -1, which dekodieren() takes as a refusal.
constexpr std::array<int8_t, 256> werteTabelle() {
  std::array<int8_t, 256> t{};
  for (auto& w : t) w = -1;
  for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kZeichen[i])] = static_cast<int8_t>(i);
  return t;
}
constexpr auto kWerte = werteTabelle();

}  // namespace

void anhaengen(std::string& ziel, std::string_view bytes) {
  const size_t start = ziel.size();
  // Rounds up to whole groups: 4 bytes give 6 / 3 * 4 = 8 letters. The resize may move the buffer,
  // so `bytes` must not point into `ziel`.
  ziel.resize(start + (bytes.size() + 2) / 3 * 4);
  char* aus = ziel.data() + start;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const uint32_t v = (uint32_t{p[i]} << 16) | (uint32_t{p[i + 1]} << 8) | p[i + 2];
    *aus++ = kZeichen[(v >> 18) & 63];
    *aus++ = kZeichen[(v >> 12) & 63];
    *aus++ = kZeichen[(v >> 6) & 63];
    *aus++ = kZeichen[v & 63];
  }
  const size_t rest = bytes.size() - i;
  if (rest > 0) {
    // The absent bytes count as zero bits: the single byte 0x4D gives the values 19 and 16, hence
    // "TQ==".
    uint32_t v = uint32_t{p[i]} << 16;
    if (rest == 2) v |= uint32_t{p[i + 1]} << 8;
    *aus++ = kZeichen[(v >> 18) & 63];
    *aus++ = kZeichen[(v >> 12) & 63];
    *aus++ = rest == 2 ? kZeichen[(v >> 6) & 63] : '=';
    *aus++ = '=';
  }
}

std::string kodieren(std::string_view bytes) {
  std::string s;
  anhaengen(s, bytes);
  return s;
}

std::optional<std::string> dekodieren(std::string_view text) {
  // Standard base64 comes in whole groups of four. A spreadsheet that cut a long cell leaves
  // a length that is not, which must not pass as a shorter picture.
  if (text.size() % 4 != 0) return std::nullopt;
  size_t fuellung = 0;
  // At most two are removed; a third stays in the text and is refused by the table.
  while (!text.empty() && text.back() == '=' && fuellung < 2) {
    text.remove_suffix(1);
    ++fuellung;
  }
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3 + 2);
  uint32_t puffer = 0;
  int bits = 0;
  for (unsigned char c : text) {
    const int8_t w = kWerte[c];
    if (w < 0) return std::nullopt;
    // Old bits may run off the top, as at most the lowest 12 are still needed. Bits left at the
    // end are dropped: "TQ" yields 0x4D and four spare bits.
    puffer = (puffer << 6) | static_cast<uint32_t>(w);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes += static_cast<char>((puffer >> bits) & 0xFF);
    }
  }
  return bytes;
}

}  // namespace korvella::base64
