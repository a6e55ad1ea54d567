/*
 * Judges the connection by a name lookup through GIO's resolver. The coroutine keeps a timer
 * object alive across the wait and gives its cancellable to the lookup; if the timer fires first,
 * the lookup ends with an error and the answer is false, as for any other lookup error.
 */
#include "logik/verbindungstest.hpp"

#include <gio/gio.h>

#include "logik/dienst_adressen.hpp"
#include "logik/praeferenz_schluessel.hpp"

namespace korvella {

namespace {

// Cancels the lookup when the time is up; the timer goes with the lookup when that ends first.
class Frist {
 public:
  explicit Frist(std::chrono::milliseconds limit) : abbruch_(g_cancellable_new()) {
    // A negative limit would wrap in the cast to guint, -1 ms becoming about 49 days, so it counts
    // as 0.
    const auto ms = limit.count() < 0 ? 0 : limit.count();
    quelle_ = g_timeout_add(static_cast<guint>(ms), &Frist::abgelaufen, this);
  }
  ~Frist() {
    if (quelle_) g_source_remove(quelle_);
    g_object_unref(abbruch_);
  }
  // The timer holds a raw `this`, so the object must stay at one address.
  Frist(const Frist&) = delete;
  Frist& operator=(const Frist&) = delete;

  GCancellable* abbruch() const { return abbruch_; }

 private:
  static gboolean abgelaufen(gpointer ud) {
    auto* self = static_cast<Frist*>(ud);
    // Returning G_SOURCE_REMOVE ends the source; with the id cleared, the destructor does not try
    // to remove it again.
    self->quelle_ = 0;
    g_cancellable_cancel(self->abbruch_);
    return G_SOURCE_REMOVE;
  }
  GCancellable* abbruch_;
  guint quelle_ = 0;
};

}  // namespace

Aufgabe<bool> namensaufloesungGelingt(std::string host, std::chrono::milliseconds limit) {
  if (host.empty()) co_return false;
  Frist frist(limit);
  GResolver* resolver = g_resolver_get_default();
  GioErgebnis e = co_await gioAsync([&](GAsyncReadyCallback cb, gpointer ud) {
    g_resolver_lookup_by_name_async(resolver, host.c_str(), frist.abbruch(), cb, ud);
  });
  GError* fehler = nullptr;
  GList* adressen = g_resolver_lookup_by_name_finish(resolver, e.ergebnis(), &fehler);
  // g_resolver_get_default handed out a reference of our own, which is given back on both paths.
  g_object_unref(resolver);
  if (fehler) {
    g_error_free(fehler);
    co_return false;
  }
  bool gefunden = false;
  for (GList* l = adressen; l; l = l->next) {
    auto* adresse = G_INET_ADDRESS(l->data);
    if (g_inet_address_get_native_size(adresse) > 0) gefunden = true;
  }
  g_resolver_free_addresses(adressen);
  co_return gefunden;
}

Aufgabe<bool> hatInternetVerbindung(const PraeferenzSpeicher& prefs) {
  return namensaufloesungGelingt(dienstAdresse(prefs, schluessel::kVerbindungstestHost),
                                 std::chrono::seconds(5));
}

}  // namespace korvella
