/*
 * Parses JSON text into an ordered tree through nlohmann's event interface, with a limit on
 * nesting. The builder keeps a stack of open containers: a key event picks the slot for the next
 * value, and array elements are appended to the innermost container. An event that returns false
 * stops the parser, after which jsonParsen turns the state left in the builder into an exception.
 * The text helpers keep error messages short and valid UTF-8 even when the input is neither.
 */
#include "models/json_parsen.hpp"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace korvella {

namespace {

using Objekt = Json::object_t;
using ObjektEintraege = Objekt::Container;

// Builds the value from the parser's events. Unlike nlohmann's own builder it never searches an
// object's keys linearly (an index per open object once it has a few keys) and it stops at the
// depth limit.
class Aufbau {
 public:
  explicit Aufbau(int maxTiefe) : maxTiefe_(maxTiefe) {}

  bool null() { return wert(Json(nullptr)); }
  bool boolean(bool b) { return wert(Json(b)); }
  bool number_integer(Json::number_integer_t n) { return wert(Json(n)); }
  bool number_unsigned(Json::number_unsigned_t n) { return wert(Json(n)); }
  bool number_float(Json::number_float_t n, const Json::string_t&) { return wert(Json(n)); }
  bool string(Json::string_t& s) { return wert(Json(std::move(s))); }
  bool binary(Json::binary_t& b) { return wert(Json::binary(std::move(b))); }

  bool start_object(std::size_t) { return oeffnen(Json::object()); }
  bool start_array(std::size_t) { return oeffnen(Json::array()); }
  bool end_object() { return schliessen(); }
  bool end_array() { return schliessen(); }

  // Points `ziel_` at the slot the next value fills. A repeated key reuses its first slot, so
  // {"a":1,"b":2,"a":3} ends as a=3, b=2 in that order.
  bool key(Json::string_t& k) {
    Ebene& e = stapel_.back();
    auto& eintraege = static_cast<ObjektEintraege&>(e.wert->get_ref<Objekt&>());
    constexpr std::size_t kOhneIndex = 8;
    if (e.index.empty() && eintraege.size() < kOhneIndex) {
      for (auto& [name, w] : eintraege) {
        if (name == k) {
          ziel_ = &w;
          return true;
        }
      }
    } else {
      // Up to eight keys are compared one by one; the ninth key event enters the existing eight
      // here. The index keeps positions, not pointers, because the entries move when the vector
      // grows.
      if (e.index.empty())
        for (std::size_t i = 0; i < eintraege.size(); ++i) e.index.emplace(eintraege[i].first, i);
      // `k` is copied into the index, since the entry below still needs to move from it.
      auto [it, neu] = e.index.try_emplace(k, eintraege.size());
      if (!neu) {
        ziel_ = &eintraege[it->second].second;
        return true;
      }
    }
    eintraege.emplace_back(std::move(k), nullptr);
    ziel_ = &eintraege.back().second;
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    meldung_ = e.what();
    return false;
  }

  bool zuTief() const { return zuTief_; }
  const std::string& meldung() const { return meldung_; }
  Json& ergebnis() { return wurzel_; }

 private:
  // `wert` points into the parent container. It stays valid because a container receives no
  // further entry until the child opened in it is closed.
  struct Ebene {
    Json* wert;
    std::unordered_map<std::string, std::size_t> index;
  };

  // Puts v where the next value goes and gives its place.
  Json* einsetzen(Json v) {
    if (stapel_.empty()) {
      wurzel_ = std::move(v);
      return &wurzel_;
    }
    Json* behaelter = stapel_.back().wert;
    if (behaelter->is_array()) {
      auto& liste = behaelter->get_ref<Json::array_t&>();
      liste.push_back(std::move(v));
      return &liste.back();
    }
    *ziel_ = std::move(v);
    return ziel_;
  }
  bool wert(Json v) {
    einsetzen(std::move(v));
    return true;
  }
  bool oeffnen(Json leer) {
    // Counts the containers already open: with a limit of 2, [[1]] passes and [[[1]]] stops at the
    // third bracket.
    if (stapel_.size() >= static_cast<std::size_t>(maxTiefe_)) {
      zuTief_ = true;
      return false;
    }
    // The new container is inserted while its parent is still on top of the stack; only then does
    // it become the top itself.
    stapel_.push_back({einsetzen(std::move(leer)), {}});
    return true;
  }
  bool schliessen() {
    stapel_.pop_back();
    return true;
  }

  int maxTiefe_;
  Json wurzel_;
  std::vector<Ebene> stapel_;
  Json* ziel_ = nullptr;
  bool zuTief_ = false;
  std::string meldung_;
};

// nlohmann's message without its "[json.exception.parse_error.101] " prefix and with the token
// it quotes cut short: that token may be megabytes of a broken string.
std::string lesbareMeldung(std::string m) {
  if (!m.empty() && m.front() == '[')
    if (auto ende = m.find("] "); ende != std::string::npos) m.erase(0, ende + 2);
  constexpr std::string_view kZuletzt = "; last read: '";
  if (auto p = m.find(kZuletzt); p != std::string::npos) {
    std::string token = m.substr(p + kZuletzt.size());
    // The closing quote is removed so that the one added below is not doubled.
    if (!token.empty() && token.back() == '\'') token.pop_back();
    m = m.substr(0, p) + "; last read: '" + textAuszug(token, 40) + "'";
  }
  return textAuszug(m, 300);
}

// Length of the UTF-8 character at s[i] and its code point; 0 when the bytes there are not one.
std::size_t zeichenLaenge(std::string_view s, std::size_t i, char32_t& cp) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
  const unsigned char c = b(0);
  if (c < 0x80) {
    cp = c;
    return 1;
  }
  // `min` is the smallest code point that needs `n` bytes. It exposes overlong forms: E0 80 80
  // decodes to 0, which is below 0x800.
  std::size_t n;
  char32_t min;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
    cp = c & 0x1F;
    min = 0x80;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    cp = c & 0x0F;
    min = 0x800;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    cp = c & 0x07;
    min = 0x10000;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((b(k) & 0xC0) != 0x80) return 0;
    // Each following byte adds six bits: C3 A4 starts with 3 and gives 3 * 64 + 0x24 = 0xE4, the
    // letter ä.
    cp = (cp << 6) | (b(k) & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

Json jsonParsen(std::string_view text, int maxTiefe) {
  Aufbau aufbau(maxTiefe);
  const bool ok = Json::sax_parse(text.begin(), text.end(), &aufbau);
  // Asked before `ok`: a stop at the depth limit also makes the parse fail, but without a parser
  // message to show.
  if (aufbau.zuTief())
    throw JsonLeseFehler("nested deeper than " + std::to_string(maxTiefe) + " levels", true);
  if (!ok) throw JsonLeseFehler("not valid JSON (" + lesbareMeldung(aufbau.meldung()) + ")", false);
  // `ergebnis` returns a reference, so without the move the whole tree would be copied.
  return std::move(aufbau.ergebnis());
}

std::optional<Json> jsonParsenOderNichts(std::string_view text, std::string* grund,
                                         int maxTiefe) {
  try {
    return jsonParsen(text, maxTiefe);
  } catch (const JsonLeseFehler& e) {
    // `grund` may be null and is written only on failure.
    if (grund) *grund = e.what();
    return std::nullopt;
  }
}

// Appends without looking for the key, so the cost does not grow with the object; the caller must
// make sure the key is new, or it will stand there twice. Null becomes an object first; any other
// non-object makes get_ref throw.
void jsonAnhaengen(Json& objekt, std::string key, Json wert) {
  if (objekt.is_null()) objekt = Json::object();
  static_cast<ObjektEintraege&>(objekt.get_ref<Objekt&>())
      .emplace_back(std::move(key), std::move(wert));
}

std::string textAuszug(std::string_view text, std::size_t maxZeichen) {
  std::string aus;
  std::size_t zeichen = 0;
  for (std::size_t i = 0; i < text.size();) {
    // Tested only while text remains, so the ellipsis marks a real cut: with a limit of 3, "abc"
    // stays whole and "abcd" becomes "abc…".
    if (zeichen == maxZeichen) {
      aus += "\u2026";
      break;
    }
    char32_t cp = 0;
    const std::size_t n = zeichenLaenge(text, i, cp);
    if (n == 0) {
      aus += "\uFFFD";
      // Moves on by a single byte, so a valid character right after the broken one is still found.
      ++i;
    } else if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) {
      // Line breaks and other control characters become blanks, which keeps the excerpt on one
      // line.
      aus += ' ';
      i += n;
    } else {
      aus.append(text.substr(i, n));
      i += n;
    }
    ++zeichen;
  }
  return aus;
}

}  // namespace korvella
