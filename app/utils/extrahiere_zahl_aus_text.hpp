#pragma once

// Reads a count, a quantity with its unit and the article name out of one line of German
// free text ("3 Äpfel", "zwei Kilogramm Äpfel", "2 mal 500 g Mehl"). Never fails: a line that
// nothing reads comes back as its own name with count 1.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "enums/mengeneinheit.hpp"

namespace korvella {

struct ZahlAusText {
  std::int64_t anzahl = 1;
  std::optional<Mengeneinheit> einheit;
  std::optional<double> menge;
  // Lower case with ä, ö, ü, ß written out, unless no rule read the line (then the trimmed
  // input as it was).
  std::string name;

  bool operator==(const ZahlAusText&) const = default;
};

// Hashes std::string keys and std::string_view probes alike, so lookups need no copy.
struct WortHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept {
    return std::hash<std::string_view>{}(s);
  }
};

// Word → whole number, keys in lower case with ä, ö, ü, ß written out.
using ZahlwortTabelle = std::unordered_map<std::string, std::int64_t, WortHash, std::equal_to<>>;

// The number words read by parseGermanNumber ("zwoelf" 12, "einhundertzwoelf" 112, ...).
const ZahlwortTabelle& zahlwortTabelle();
// The words read as a quantity after a unit word ("eine Packung drei Eier").
const ZahlwortTabelle& mengenwortTabelle();

// Extra number words, consulted before the built-in ones; lives for the whole run, starts empty.
std::unordered_map<std::string, double>& benutzerDefinierteZahlen();

ZahlAusText extrahiereZahlAusText(std::string_view text);

// The value of one German number word, any case, umlauts written either way; 0 when the word is
// no number word (so "vierkornbrot" is 0).
std::int64_t parseGermanNumber(std::string_view wort);

// The value of one lower-case, written-out piece of a number word: its entry in `tabelle`, else
// its reading as a compound of number words ("dreitausendzwei" 3002), else 0.
std::int64_t _parseGermanSimple(std::string_view stueck, const ZahlwortTabelle& tabelle);

}  // namespace korvella
