#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "logik/aufgabe.hpp"

namespace korvella {

struct HttpAnfrage {
  std::string methode = "GET";
  std::string url;
  std::vector<std::pair<std::string, std::string>> kopfzeilen;
  // Empty: no body. Otherwise sent as the Content-Type header, exactly as given.
  std::string inhaltsTyp;
  std::string koerper;
  // The whole request, from sending to the last byte of the answer.
  std::chrono::milliseconds zeitLimit{10000};
  // An answer whose body (after decompression) is larger counts as no answer: a hostile server
  // must not make the program read without end. 1 MiB is far above any translation.
  std::size_t hoechstGroesse = 1 << 20;
  // Requests that carry an access key do not follow redirects: the key must reach only the
  // address the user configured.
  bool umleitungenFolgen = true;
};

struct HttpAntwort {
  unsigned status = 0;
  std::string koerper;
  // The answer's header lines, as received.
  std::vector<std::pair<std::string, std::string>> kopfzeilen;

  // The first header line of that name (compared ignoring case).
  std::optional<std::string> kopfzeile(std::string_view name) const;
};

// Sends one request through the process's libsoup session on the main loop. Nothing when the
// address is not usable, the connection fails, the time limit runs out or the body is larger
// than allowed; any HTTP status is an answer. Never logs anything (requests may carry keys).
Aufgabe<std::optional<HttpAntwort>> httpSenden(HttpAnfrage anfrage);

// Percent-encoding of a URI component, as JavaScript's encodeURIComponent: everything but
// A-Z a-z 0-9 - _ . ! ~ * ' ( ) is encoded byte by byte as UTF-8.
std::string uriKomponente(std::string_view text);

// application/x-www-form-urlencoded, fields in the given order (space as "+").
std::string formularKodieren(const std::vector<std::pair<std::string, std::string>>& felder);

}  // namespace korvella
