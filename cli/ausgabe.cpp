#include "ausgabe.hpp"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <streambuf>

#include <glib.h>

namespace korvella::cli {

namespace {

constexpr const char* kErsatz = "\uFFFD";

// Marks and controls that change the order in which a terminal shows the text around them.
bool istBidiSteuerung(gunichar c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

// Walks valid UTF-8 in `text`; `zeichen` gets each character and its bytes, `kaputt` each byte
// that does not start a valid character (NUL included).
template <typename Zeichen, typename Kaputt>
void durchlaufen(std::string_view text, Zeichen zeichen, Kaputt kaputt) {
  const char* p = text.data();
  const char* ende = p + text.size();
  while (p < ende) {
    const char* gueltigBis = nullptr;
    g_utf8_validate(p, ende - p, &gueltigBis);
    for (const char* q = p; q < gueltigBis;) {
      const char* n = g_utf8_next_char(q);
      zeichen(g_utf8_get_char(q), std::string_view(q, static_cast<size_t>(n - q)));
      q = n;
    }
    p = gueltigBis;
    if (p < ende) {
      kaputt();
      ++p;
    }
  }
}

// Replaces what must not reach a terminal; line breaks and tabs stay, as the program's own
// lines and columns are made of them.
// `text` with every character `weg` names, and every broken byte, replaced by kErsatz.
template <typename Weg>
std::string ersetzt(std::string_view text, Weg weg) {
  std::string aus;
  aus.reserve(text.size());
  durchlaufen(
      text,
      [&](gunichar c, std::string_view bytes) {
        if (weg(c)) aus += kErsatz;
        else aus.append(bytes);
      },
      [&] { aus += kErsatz; });
  return aus;
}

std::string zeilenSicher(std::string_view text) {
  return ersetzt(text, [](gunichar c) {
    return (g_unichar_iscntrl(c) && c != '\n' && c != '\t') || istBidiSteuerung(c);
  });
}

// Buffers whole lines (or what a flush gives) and passes them on filtered. A character cut by a
// flush waits for its remaining bytes.
class Filter : public std::streambuf {
 public:
  explicit Filter(std::streambuf* ziel) : ziel_(ziel) {}

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    puffer_ += traits_type::to_char_type(c);
    if (c == '\n' || puffer_.size() >= 8192) weitergeben(false);
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    puffer_.append(s, static_cast<size_t>(n));
    if (std::memchr(s, '\n', static_cast<size_t>(n)) || puffer_.size() >= 8192) weitergeben(false);
    return n;
  }
  int sync() override {
    weitergeben(false);
    return ziel_->pubsync();
  }

 private:
  void weitergeben(bool alles) {
    size_t bis = puffer_.size();
    if (!alles) {
      // A lead byte near the end whose sequence is not complete yet stays for the next write.
      for (size_t i = 1; i <= 3 && i <= puffer_.size(); ++i) {
        const auto b = static_cast<unsigned char>(puffer_[puffer_.size() - i]);
        if ((b & 0xC0) == 0x80) continue;
        const size_t laenge = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        if (laenge > i) bis = puffer_.size() - i;
        break;
      }
    }
    const std::string sicher = zeilenSicher(std::string_view(puffer_).substr(0, bis));
    ziel_->sputn(sicher.data(), static_cast<std::streamsize>(sicher.size()));
    puffer_.erase(0, bis);
  }

  std::streambuf* ziel_;
  std::string puffer_;
};

}  // namespace

std::string feld(std::string_view text) {
  return ersetzt(text, [](gunichar c) {
    return g_unichar_iscntrl(c) || c == 0x2028 || c == 0x2029 || istBidiSteuerung(c);
  });
}

std::string jsonText(const Json& j, int einzug) {
  const std::string text = j.dump(einzug, ' ', false, Json::error_handler_t::replace);
  // Such characters only occur inside strings, where an escape means the same character.
  std::string aus;
  aus.reserve(text.size());
  durchlaufen(
      text,
      [&](gunichar c, std::string_view bytes) {
        if (c == 0x7F || (c >= 0x80 && c <= 0x9F) || istBidiSteuerung(c)) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
          aus += escape;
        } else {
          aus.append(bytes);
        }
      },
      [&] { aus += kErsatz; });
  return aus;
}

void ausgabeAbsichern() {
  // Never freed: the streams flush at exit, after every static of ours is gone.
  static Filter* aus = new Filter(std::cout.rdbuf());
  static Filter* fehler = new Filter(std::cerr.rdbuf());
  std::cout.rdbuf(aus);
  std::cerr.rdbuf(fehler);
}

}  // namespace korvella::cli
