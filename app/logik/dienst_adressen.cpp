/*
 * Finds the address of an outside service: the stored preference when it holds more than white
 * space, else the default from a small table. A second helper joins such an address with a path.
 */
#include "logik/dienst_adressen.hpp"

#include "logik/praeferenz_schluessel.hpp"
#include "logik/praeferenz_speicher.hpp"

namespace korvella {

namespace {

struct Standard {
  std::string_view key;
  std::string_view wert;
};

constexpr Standard kStandards[] = {
    {schluessel::kMymemoryUrl, "https://api.mymemory.translated.net"},
    {schluessel::kDeeplUrl, "https://api-free.deepl.com"},
    {schluessel::kLibretranslateUrl, "https://libretranslate.com"},
    // The project runs no update server: without an address the check asks nobody.
    {schluessel::kUpdateUrl, ""},
    {schluessel::kVerbindungstestHost, "example.com"},
    {schluessel::kSupportEmail, "support@korvella.app"},
};

std::string_view ohneRand(std::string_view s) {
  constexpr std::string_view kRand = " \t\r\n";
  const auto a = s.find_first_not_of(kRand);
  if (a == std::string_view::npos) return {};
  // Both positions count from the start of s, hence the + 1: for " ab " they are 1 and 2, which
  // gives a length of 2.
  return s.substr(a, s.find_last_not_of(kRand) - a + 1);
}

}  // namespace

std::string_view standardAdresse(std::string_view key) {
  for (const auto& s : kStandards)
    if (s.key == key) return s.wert;
  return {};
}

std::string dienstAdresse(const PraeferenzSpeicher& prefs, const std::string& key) {
  try {
    if (auto wert = prefs.getString(key)) {
      // w only points into the stored text, so it is copied before that text goes out of scope.
      auto w = ohneRand(*wert);
      if (!w.empty()) return std::string(w);
    }
  } catch (const SpeicherFehler&) {
  }
  return std::string(standardAdresse(key));
}

// Slashes are trimmed only where the two parts meet: "host//" and "/a/b/" give "host/a/b/". An
// empty path leaves the base with one slash at its end.
std::string adresseMitPfad(std::string_view basis, std::string_view pfad) {
  while (!basis.empty() && basis.back() == '/') basis.remove_suffix(1);
  while (!pfad.empty() && pfad.front() == '/') pfad.remove_prefix(1);
  std::string aus(basis);
  aus += '/';
  aus += pfad;
  return aus;
}

}  // namespace korvella
