#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korvella {

class PraeferenzSpeicher;
class GeheimSpeicher;

// The online translation services; the position decides the service.
enum class UebersetzerTyp { mymemory, deepl, libretranslate };

// "mymemory", "deepl", "libretranslate": how the choice is stored.
std::string_view uebersetzerTypName(UebersetzerTyp t);
std::optional<UebersetzerTyp> uebersetzerTypAusName(std::string_view name);
// "MyMemory", "DeepL", "LibreTranslate".
std::string_view uebersetzerAnzeigeName(UebersetzerTyp t);

// Process-wide online translator: which service is used and with which access keys.
class MlTranslator {
 public:
  // Loads the stored choice once per process. Access keys found in clear text in the
  // preference store are moved into the secret store.
  static void initialize();
  static void initialize(PraeferenzSpeicher& prefs, GeheimSpeicher& geheim);

  // Takes effect at once and is stored under "uebersetzer_typ". Throws SpeicherFehler when the
  // write fails (the choice stays in force for this run).
  static void setUebersetzer(UebersetzerTyp typ);

  // The keys, read from the secret store on first use (that may ask the desktop to unlock it).
  static const std::string& deeplApiKey();
  static const std::string& libreApiKey();
  // Stores a key in the secret store and uses it from now on. False when it could not be kept.
  static bool setApiKey(UebersetzerTyp dienst, const std::string& wert);

  // For tests: forget everything, as in a new process.
  static void zuruecksetzen();

  static inline UebersetzerTyp _aktuellerUebersetzer = UebersetzerTyp::mymemory;
  static inline bool _initialized = false;

 private:
  static const std::string& schluessel(std::optional<std::string>& zwischenspeicher,
                                       const char* name);
  static inline std::optional<std::string> _deeplApiKey;
  static inline std::optional<std::string> _libreApiKey;
  static inline PraeferenzSpeicher* _prefs = nullptr;
  static inline GeheimSpeicher* _geheim = nullptr;
};

}  // namespace korvella
