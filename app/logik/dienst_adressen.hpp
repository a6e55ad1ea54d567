#pragma once

#include <string>
#include <string_view>

namespace korvella {

class PraeferenzSpeicher;

// Addresses of the outside parties the program talks to. Each is a preference string so that a
// user (or a test) can point it elsewhere; an absent or blank value means the default below.
//   "mymemory_url"          https://api.mymemory.translated.net
//   "deepl_url"             https://api-free.deepl.com   (DeepL's free plan)
//   "libretranslate_url"    https://libretranslate.com
//   "update_url"            (none: no update check is sent until one is set)
//   "verbindungstest_host"  example.com
//   "support_email"         support@korvella.app
// Keep docs/einstellungen.md in step.

// The default of a key above; empty for any other key.
std::string_view standardAdresse(std::string_view key);

// The stored value (surrounding white space removed), else the default. A store that cannot
// be opened gives the default too: an address is never worth a failure.
std::string dienstAdresse(const PraeferenzSpeicher& prefs, const std::string& key);

// Base address and path joined with exactly one "/" between them.
std::string adresseMitPfad(std::string_view basis, std::string_view pfad);

}  // namespace korvella
