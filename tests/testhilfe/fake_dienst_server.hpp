#pragma once

// A stand-in for an online service: a SoupServer on 127.0.0.1 (free port) in the test process.
// It records every request and gives the answer the test set. It runs on the thread-default
// main context, so the test drives it by running that context (warteBlockierend and friends).

#include <functional>
#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <libsoup/soup.h>

namespace korvella::test {

class FakeDienstServer {
 public:
  struct Anfrage {
    std::string methode;
    std::string pfad;
    std::string query;  // as sent, still percent-encoded
    std::vector<std::pair<std::string, std::string>> kopfzeilen;
    std::string koerper;

    // The value of a header (case-insensitive name), "" when absent.
    std::string kopf(const std::string& name) const {
      for (const auto& [n, w] : kopfzeilen)
        if (g_ascii_strcasecmp(n.c_str(), name.c_str()) == 0) return w;
      return {};
    }
    bool hatKopf(const std::string& name) const {
      for (const auto& [n, w] : kopfzeilen)
        if (g_ascii_strcasecmp(n.c_str(), name.c_str()) == 0) return true;
      return false;
    }
  };

  struct Antwort {
    unsigned status = 200;
    std::string koerper;
    std::string inhaltsTyp = "application/json";
    std::vector<std::pair<std::string, std::string>> kopfzeilen;
    bool nie = false;  // hold the request open and never answer
    // After `koerper`, this many spaces more, sent chunked piece by piece as the client reads
    // them: a body that goes on and on.
    std::size_t fuellung = 0;
  };

  FakeDienstServer() : server_(soup_server_new(nullptr, nullptr)) {
    soup_server_add_handler(server_, nullptr, &FakeDienstServer::behandeln, this, nullptr);
    GError* fehler = nullptr;
    if (!soup_server_listen_local(server_, 0, SOUP_SERVER_LISTEN_IPV4_ONLY, &fehler)) {
      std::string m = fehler ? fehler->message : "?";
      g_clear_error(&fehler);
      g_object_unref(server_);
      throw std::runtime_error("fake server cannot listen: " + m);
    }
    GSList* uris = soup_server_get_uris(server_);
    port_ = g_uri_get_port(static_cast<GUri*>(uris->data));
    g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
  }
  ~FakeDienstServer() {
    soup_server_disconnect(server_);
    g_object_unref(server_);
  }
  FakeDienstServer(const FakeDienstServer&) = delete;
  FakeDienstServer& operator=(const FakeDienstServer&) = delete;

  // "http://127.0.0.1:PORT"
  std::string basis() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int port() const { return port_; }

  // The answer to every following request.
  void antworte(Antwort a) { antwort_ = std::move(a); }
  void antworte(unsigned status, std::string koerper) {
    antwort_ = Antwort{};
    antwort_.status = status;
    antwort_.koerper = std::move(koerper);
  }

  // An answer that depends on the request (e.g. one per translated word); replaces antworte().
  void beantworte(std::function<Antwort(const Anfrage&)> f) { beantworter_ = std::move(f); }

  const std::vector<Anfrage>& anfragen() const { return anfragen_; }
  void vergessen() { anfragen_.clear(); }
  // Bytes of chunked filling handed to the connection so far.
  std::size_t gesendeteFuellung() const { return gesendeteFuellung_; }

 private:
  struct Strom {
    FakeDienstServer* server;
    std::size_t rest;
  };

  static void naechstesStueck(SoupServerMessage* msg, gpointer ud) {
    auto* strom = static_cast<Strom*>(ud);
    SoupMessageBody* body = soup_server_message_get_response_body(msg);
    if (strom->rest == 0) {
      soup_message_body_complete(body);
      return;
    }
    static const std::string kStueck(64 * 1024, ' ');
    const std::size_t n = std::min(strom->rest, kStueck.size());
    soup_message_body_append(body, SOUP_MEMORY_STATIC, kStueck.data(), n);
    strom->rest -= n;
    strom->server->gesendeteFuellung_ += n;
  }

  static void behandeln(SoupServer*, SoupServerMessage* msg, const char* pfad, GHashTable*,
                        gpointer ud) {
    auto* self = static_cast<FakeDienstServer*>(ud);
    Anfrage a;
    a.methode = soup_server_message_get_method(msg);
    a.pfad = pfad;
    if (const char* q = g_uri_get_query(soup_server_message_get_uri(msg))) a.query = q;
    soup_message_headers_foreach(
        soup_server_message_get_request_headers(msg),
        [](const char* n, const char* w, gpointer v) {
          static_cast<decltype(a.kopfzeilen)*>(v)->emplace_back(n, w);
        },
        &a.kopfzeilen);
    GBytes* body = soup_message_body_flatten(soup_server_message_get_request_body(msg));
    gsize laenge = 0;
    const auto* p = static_cast<const char*>(g_bytes_get_data(body, &laenge));
    a.koerper.assign(p ? p : "", laenge);
    g_bytes_unref(body);
    self->anfragen_.push_back(std::move(a));

    const Antwort antwort =
        self->beantworter_ ? self->beantworter_(self->anfragen_.back()) : self->antwort_;
    if (antwort.nie) {
      soup_server_message_pause(msg);
      return;
    }
    soup_server_message_set_status(msg, antwort.status, nullptr);
    for (const auto& [n, w] : antwort.kopfzeilen)
      soup_message_headers_replace(soup_server_message_get_response_headers(msg), n.c_str(),
                                   w.c_str());
    if (antwort.fuellung > 0) {
      SoupMessageHeaders* kopf = soup_server_message_get_response_headers(msg);
      soup_message_headers_set_encoding(kopf, SOUP_ENCODING_CHUNKED);
      soup_message_headers_set_content_type(kopf, antwort.inhaltsTyp.c_str(), nullptr);
      soup_message_body_append(soup_server_message_get_response_body(msg), SOUP_MEMORY_COPY,
                               antwort.koerper.data(), antwort.koerper.size());
      auto* strom = new Strom{self, antwort.fuellung};
      g_signal_connect(msg, "wrote-chunk", G_CALLBACK(naechstesStueck), strom);
      g_signal_connect_swapped(msg, "finished",
                               G_CALLBACK(+[](Strom* st) { delete st; }), strom);
      return;
    }
    soup_server_message_set_response(msg, antwort.inhaltsTyp.c_str(), SOUP_MEMORY_COPY,
                                     antwort.koerper.data(), antwort.koerper.size());
  }

  SoupServer* server_;
  int port_ = 0;
  Antwort antwort_;
  std::function<Antwort(const Anfrage&)> beantworter_;
  std::vector<Anfrage> anfragen_;
  std::size_t gesendeteFuellung_ = 0;
};

}  // namespace korvella::test
