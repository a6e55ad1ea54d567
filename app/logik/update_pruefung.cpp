/*
 * Fetches a small JSON document from a configured server and offers the user the version it names
 * when that is newer. The address is taken from the preferences first; a coroutine then sends the
 * request, accepts only a 200 answer and hands the body to the reader, which also drops unsuitable
 * download addresses. The check awaits that result, asks the screen for its dialog and opens the
 * address if the user agrees. Failures on the way arrive as an empty optional, which ends the
 * check.
 */
#include "logik/update_pruefung.hpp"

#include <glib.h>

#include <nlohmann/json.hpp>

#include "logik/dienst_adressen.hpp"
#include "logik/http_client.hpp"
#include "logik/praeferenz_schluessel.hpp"
#include "version.hpp"

namespace korvella {

std::optional<UpdateDokument> updateDokumentLesen(std::string_view text) {
  // Exceptions are switched off here: broken text gives a discarded value, which is no object, so
  // it leaves through the same test as valid JSON of another kind, such as `[1]`.
  const auto j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (!j.is_object()) return std::nullopt;
  const auto version = j.find("version");
  if (version == j.end() || !version->is_string()) return std::nullopt;
  UpdateDokument dokument{version->get<std::string>(), std::nullopt};
  if (const auto download = j.find("download_linux"); download != j.end()) {
    if (!download->is_string()) return std::nullopt;
    // An address we would not open is as good as none: the dialog then offers only "Später".
    auto adresse = download->get<std::string>();
    if (downloadAdresseErlaubt(adresse)) dokument.downloadLinux = std::move(adresse);
  }
  return dokument;
}

bool downloadAdresseErlaubt(std::string_view adresse) {
  // The bytes must be unsigned: as signed char, the bytes of a UTF-8 letter would be negative and
  // fall under the `<= 0x20` test.
  for (unsigned char c : adresse)
    if (c <= 0x20 || c == 0x7F) return false;
  // g_uri_parse needs a terminated string, which a string_view does not promise.
  const std::string text(adresse);
  GUri* uri = g_uri_parse(text.c_str(), G_URI_FLAGS_NONE, nullptr);
  if (uri == nullptr) return false;
  const char* schema = g_uri_get_scheme(uri);
  const char* host = g_uri_get_host(uri);
  // `schema` and `host` point into `uri`, so the verdict has to be settled before the unref.
  const bool gut = schema != nullptr &&
                   (g_ascii_strcasecmp(schema, "http") == 0 ||
                    g_ascii_strcasecmp(schema, "https") == 0) &&
                   host != nullptr && *host != '\0';
  g_uri_unref(uri);
  return gut;
}

namespace {

Aufgabe<std::optional<UpdateDokument>> holen(std::string basis,
                                             std::chrono::milliseconds zeitLimit) {
  // No address is configured unless the user set one: then no server is asked at all.
  if (basis.empty()) co_return std::nullopt;
  HttpAnfrage anfrage;
  anfrage.url = adresseMitPfad(basis, kUpdatePfad);
  anfrage.zeitLimit = zeitLimit;
  anfrage.hoechstGroesse = kUpdateHoechstGroesse;
  auto senden = httpSenden(std::move(anfrage));
  auto antwort = co_await senden;
  if (!antwort || antwort->status != 200) co_return std::nullopt;
  co_return updateDokumentLesen(antwort->koerper);
}

Aufgabe<void> pruefen(std::string basis, std::shared_ptr<UpdateOberflaeche> oberflaeche,
                      std::chrono::milliseconds zeitLimit) {
  auto anfrage = holen(std::move(basis), zeitLimit);
  auto dokument = co_await anfrage;
  // The screen is asked only after the wait, since it may have gone while the request was running.
  if (!dokument || !AppVersion::isNewer(dokument->version) || !oberflaeche->istAngezeigt())
    co_return;
  auto dialog = oberflaeche->_showUpdateDialog(UpdateDialog{dokument->version, dokument->downloadLinux});
  const bool jetzt = co_await dialog;
  if (jetzt && dokument->downloadLinux) oberflaeche->urlStarten(*dokument->downloadLinux);
}

}  // namespace

// The address is read here, before any wait, so the store is not needed afterwards.
Aufgabe<std::optional<UpdateDokument>> updateDokumentHolen(const PraeferenzSpeicher& prefs,
                                                           std::chrono::milliseconds zeitLimit) {
  return holen(dienstAdresse(prefs, schluessel::kUpdateUrl), zeitLimit);
}

Aufgabe<void> _checkForUpdates(const PraeferenzSpeicher& prefs,
                               std::shared_ptr<UpdateOberflaeche> oberflaeche,
                               std::chrono::milliseconds zeitLimit) {
  // This function is no coroutine itself: `prefs` is read during the call, and the suspended frame
  // holds only its own copy of the address, not a reference to the store.
  return pruefen(dienstAdresse(prefs, schluessel::kUpdateUrl), std::move(oberflaeche), zeitLimit);
}

}  // namespace korvella
