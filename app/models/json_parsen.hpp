#pragma once

// Reading JSON that comes from outside the program: stored values, files, server answers.
// Every such text goes through jsonParsen, never through Json::parse directly.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "models/json_fehler.hpp"

namespace korvella {

// How deeply arrays and objects may nest. Our own records need five levels; the limit keeps a
// hostile text from exhausting the stack in anything that walks the value afterwards (copies,
// dump(), destruction).
inline constexpr int kJsonMaxTiefe = 64;

// The text is not JSON, or nests deeper than the limit. The message quotes the text only as a
// short excerpt.
class JsonLeseFehler : public std::runtime_error {
 public:
  JsonLeseFehler(const std::string& meldung, bool zuTief)
      : std::runtime_error(meldung), zuTief_(zuTief) {}
  // True when the text was well-formed as far as it was read but nested too deeply.
  bool zuTief() const { return zuTief_; }

 private:
  bool zuTief_;
};

// Parses `text` (strict RFC 8259, no comments) in time linear in its length, also for objects
// with very many keys; a key given twice keeps its first place and its last value. Throws
// JsonLeseFehler ("not valid JSON (...)" or "nested deeper than N levels").
Json jsonParsen(std::string_view text, int maxTiefe = kJsonMaxTiefe);

// As jsonParsen, but none instead of an exception; `grund`, when given, then says why.
std::optional<Json> jsonParsenOderNichts(std::string_view text, std::string* grund = nullptr,
                                         int maxTiefe = kJsonMaxTiefe);

// Appends key → value to a JSON object without looking for the key first (nlohmann's ordered
// object searches linearly, which makes building a large object quadratic). The caller makes
// sure the key is not there yet, for example because the keys come from a map.
void jsonAnhaengen(Json& objekt, std::string key, Json wert);

// At most `maxZeichen` characters of `text` for a message: cut on a character boundary, "…"
// when cut, broken UTF-8 as U+FFFD and control characters as spaces, so that outside data can
// be quoted in a label or a terminal line.
std::string textAuszug(std::string_view text, std::size_t maxZeichen = 60);

}  // namespace korvella
