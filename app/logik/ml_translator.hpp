#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "logik/aufgabe.hpp"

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
  static void initialize(PraeferenzSpeicher& prefs, GeheimSpeicher& geheim);
  // With the desktop's secret store (libsecret, else the file in the data directory).
  static void initialize(PraeferenzSpeicher& prefs);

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

  // Online translation of single names through the chosen service. Run on the main loop; the
  // result is the translation, or nothing for every kind of failure (no connection, time-out,
  // refused, unreadable answer). Answers are cached for the run; a missing one is not.
  // An empty text, or German on both sides, is answered at once with the text itself.
  static Aufgabe<std::optional<std::string>> translate(std::string text,
                                                       std::string targetLanguage);
  static Aufgabe<std::optional<std::string>> translateToGerman(std::string text,
                                                               std::string sourceLanguage);

  // How long a request of a service may take: 10 s for MyMemory, 15 s for the others. Only
  // tests change it; zuruecksetzen() restores the defaults.
  static std::chrono::milliseconds zeitLimit(UebersetzerTyp dienst);
  static void setZeitLimit(UebersetzerTyp dienst, std::chrono::milliseconds limit);

  // "de_" + target + "_" + text, or source + "_de_" + text -> translation. Never emptied.
  static inline std::unordered_map<std::string, std::string> _onlineCache;

  static inline UebersetzerTyp _aktuellerUebersetzer = UebersetzerTyp::mymemory;
  static inline bool _initialized = false;

 private:
  static const std::string& schluessel(std::optional<std::string>& zwischenspeicher,
                                       const char* name);
  static inline std::optional<std::string> _deeplApiKey;
  static inline std::optional<std::string> _libreApiKey;
  static inline PraeferenzSpeicher* _prefs = nullptr;
  static inline GeheimSpeicher* _geheim = nullptr;

  // The services, in ml_translator_dienste.cpp.
  static Aufgabe<std::optional<std::string>> _uebersetzeMitCache(std::string text,
                                                                 std::string von,
                                                                 std::string nach);
  static Aufgabe<std::optional<std::string>> _translateMyMemory(std::string text,
                                                                std::string von,
                                                                std::string nach);
  static Aufgabe<std::optional<std::string>> _translateDeepL(std::string text, std::string von,
                                                             std::string nach);
  static Aufgabe<std::optional<std::string>> _translateLibreTranslate(std::string text,
                                                                      std::string von,
                                                                      std::string nach);
  static std::string _basisAdresse(const char* key);
  static inline std::chrono::milliseconds _zeitLimitMyMemory{10000};
  static inline std::chrono::milliseconds _zeitLimitAndere{15000};
};

}  // namespace korvella
