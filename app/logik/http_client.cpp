#include "logik/http_client.hpp"

#include <memory>

#include <libsoup/soup.h>

namespace korvella {

namespace {

// One session for the process: it keeps connections alive between the many small requests of
// a prefetch. Created on first use on the main-loop thread, as libsoup wants.
SoupSession* sitzung() {
  static SoupSession* s =
      soup_session_new_with_options("user-agent", "korvella", "max-conns-per-host", 6, nullptr);
  return s;
}

// Cancels the request when its time is up; removes its timer when the request ended first.
class ZeitLimit {
 public:
  explicit ZeitLimit(std::chrono::milliseconds dauer) : abbruch_(g_cancellable_new()) {
    const auto ms = dauer.count() < 0 ? 0 : dauer.count();
    quelle_ = g_timeout_add(static_cast<guint>(ms), &ZeitLimit::abgelaufen, this);
  }
  ~ZeitLimit() {
    if (quelle_) g_source_remove(quelle_);
    g_object_unref(abbruch_);
  }
  ZeitLimit(const ZeitLimit&) = delete;
  ZeitLimit& operator=(const ZeitLimit&) = delete;

  GCancellable* abbruch() const { return abbruch_; }

 private:
  static gboolean abgelaufen(gpointer ud) {
    auto* self = static_cast<ZeitLimit*>(ud);
    self->quelle_ = 0;
    g_cancellable_cancel(self->abbruch_);
    return G_SOURCE_REMOVE;
  }
  GCancellable* abbruch_;
  guint quelle_ = 0;
};

bool unreserviert(unsigned char c, std::string_view extra) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         extra.find(static_cast<char>(c)) != std::string_view::npos;
}

void prozentKodieren(std::string& aus, unsigned char c) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  aus += '%';
  aus += kHex[c >> 4];
  aus += kHex[c & 0xF];
}

std::string formularWert(std::string_view text) {
  std::string aus;
  aus.reserve(text.size());
  for (unsigned char c : text) {
    if (c == ' ')
      aus += '+';
    else if (unreserviert(c, "*-._"))
      aus += static_cast<char>(c);
    else
      prozentKodieren(aus, c);
  }
  return aus;
}

struct GObjektFrei {
  void operator()(gpointer p) const { g_object_unref(p); }
};

bool kopfzeileSauber(const std::string& t) {
  return t.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
}

// Only absolute http(s) addresses with a host; anything else would make libsoup complain on
// stderr instead of failing quietly.
SoupMessage* nachrichtFuer(const HttpAnfrage& anfrage) {
  GUri* uri =
      g_uri_parse(anfrage.url.c_str(), static_cast<GUriFlags>(SOUP_HTTP_URI_FLAGS), nullptr);
  if (!uri) return nullptr;
  const char* schema = g_uri_get_scheme(uri);
  const char* host = g_uri_get_host(uri);
  SoupMessage* m = nullptr;
  if (schema &&
      (g_ascii_strcasecmp(schema, "http") == 0 || g_ascii_strcasecmp(schema, "https") == 0) &&
      host && *host)
    m = soup_message_new_from_uri(anfrage.methode.c_str(), uri);
  g_uri_unref(uri);
  return m;
}

}  // namespace

std::optional<std::string> HttpAntwort::kopfzeile(std::string_view name) const {
  for (const auto& [n, w] : kopfzeilen)
    if (n.size() == name.size() && g_ascii_strncasecmp(n.c_str(), name.data(), n.size()) == 0)
      return w;
  return std::nullopt;
}

std::string uriKomponente(std::string_view text) {
  std::string aus;
  aus.reserve(text.size());
  for (unsigned char c : text) {
    if (unreserviert(c, "-_.!~*'()"))
      aus += static_cast<char>(c);
    else
      prozentKodieren(aus, c);
  }
  return aus;
}

std::string formularKodieren(const std::vector<std::pair<std::string, std::string>>& felder) {
  std::string aus;
  for (const auto& [name, wert] : felder) {
    if (!aus.empty()) aus += '&';
    aus += formularWert(name);
    aus += '=';
    aus += formularWert(wert);
  }
  return aus;
}

Aufgabe<std::optional<HttpAntwort>> httpSenden(HttpAnfrage anfrage) {
  // libsoup warns on stderr, value included, about a header it refuses; a value may be an
  // access key, so such a request is not sent at all.
  for (const auto& [name, wert] : anfrage.kopfzeilen)
    if (!kopfzeileSauber(name) || name.empty() || !kopfzeileSauber(wert)) co_return std::nullopt;

  std::unique_ptr<SoupMessage, GObjektFrei> nachricht(nachrichtFuer(anfrage));
  if (!nachricht) co_return std::nullopt;

  SoupMessageHeaders* kopf = soup_message_get_request_headers(nachricht.get());
  for (const auto& [name, wert] : anfrage.kopfzeilen)
    soup_message_headers_replace(kopf, name.c_str(), wert.c_str());
  if (!anfrage.inhaltsTyp.empty()) {
    GBytes* inhalt = g_bytes_new(anfrage.koerper.data(), anfrage.koerper.size());
    soup_message_set_request_body_from_bytes(nachricht.get(), anfrage.inhaltsTyp.c_str(), inhalt);
    g_bytes_unref(inhalt);
  }
  if (!anfrage.umleitungenFolgen) soup_message_add_flags(nachricht.get(), SOUP_MESSAGE_NO_REDIRECT);

  ZeitLimit limit(anfrage.zeitLimit);
  SoupSession* s = sitzung();
  SoupMessage* m = nachricht.get();
  GioErgebnis gesendet = co_await gioAsync([s, m, &limit](GAsyncReadyCallback cb, gpointer ud) {
    soup_session_send_async(s, m, G_PRIORITY_DEFAULT, limit.abbruch(), cb, ud);
  });
  GError* fehler = nullptr;
  std::unique_ptr<GInputStream, GObjektFrei> strom(
      soup_session_send_finish(s, gesendet.ergebnis(), &fehler));
  g_clear_error(&fehler);
  if (!strom) co_return std::nullopt;

  // Read piece by piece (libsoup inflates a compressed body as it is read), so neither a small
  // compressed body that inflates to gigabytes nor an endless one is ever held whole.
  std::string koerper;
  bool ganz = false;
  bool zuGross = false;
  while (!ganz && !zuGross) {
    GInputStream* st = strom.get();
    GioErgebnis gelesen = co_await gioAsync([st, &limit](GAsyncReadyCallback cb, gpointer ud) {
      g_input_stream_read_bytes_async(st, 64 * 1024, G_PRIORITY_DEFAULT, limit.abbruch(), cb, ud);
    });
    GBytes* stueck = g_input_stream_read_bytes_finish(st, gelesen.ergebnis(), &fehler);
    g_clear_error(&fehler);
    if (!stueck) break;
    gsize laenge = 0;
    const auto* p = static_cast<const char*>(g_bytes_get_data(stueck, &laenge));
    if (laenge == 0)
      ganz = true;
    else if (laenge > anfrage.hoechstGroesse - koerper.size())
      zuGross = true;
    else
      koerper.append(p, laenge);
    g_bytes_unref(stueck);
  }
  // Closing an unfinished body would read the rest of it first; cancelled, it just stops.
  if (!ganz) g_cancellable_cancel(limit.abbruch());
  g_input_stream_close(strom.get(), limit.abbruch(), nullptr);
  if (!ganz) co_return std::nullopt;
  HttpAntwort antwort{soup_message_get_status(m), std::move(koerper), {}};
  soup_message_headers_foreach(
      soup_message_get_response_headers(m),
      [](const char* name, const char* wert, gpointer ud) {
        static_cast<HttpAntwort*>(ud)->kopfzeilen.emplace_back(name, wert);
      },
      &antwort);
  co_return antwort;
}

}  // namespace korvella
