#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "models/json_text_map.hpp"

namespace korvella {

struct Kategorie;
struct KorvellanItem;

// The one place through which screens turn interface keys, product names and article names
// into display text in the current language. Process-wide; the shopping-list page registers
// the hooks when it is first shown, and they stay for the run.
class UiUebersetzer {
 public:
  using TextHook = std::function<std::string(const std::string&)>;
  // The page's live category list, not a copy.
  using KategorienHook = std::function<const std::vector<Kategorie>&()>;

  // Interface text of `key`; the key itself while no lookup is registered.
  static std::string translate(const std::string& key);
  // Text of `key` from the built-in table in the current language (for views that are not
  // handed their texts, such as tooltips); "{name}" in it is replaced by `name`.
  static std::string text(const std::string& key, const std::string& name = {});

  // The palette colour "#RRGGBB" by its name in the current language; any other colour by
  // its colour text.
  static std::string farbName(const std::string& farbe);

  // Display name of a standard product or category name (German, as stored).
  static std::string translateProduct(const std::string& name);
  // Display name of a list article with its own translations (language -> name), if any.
  static std::string translateArticle(const std::string& name,
                                      const std::optional<TextMap>& nameTranslations);

  // Starts, without waiting, an online translation of one German name into the current
  // language, so the online cache already holds it when a page asks. Never redraws anything.
  static void prefetchTranslation(const std::string& name);

  // The body of the shopping-list page's _prefetchTranslations: every article name of the
  // current list, in list order, unless the settings language is German. The names wait in a
  // queue and go out a few at a time once the main loop is idle: a long list must not start
  // hundreds of requests inside the handler that switched the language.
  static void prefetchTranslations(const std::string& einstellungsSprache,
                                   const std::vector<KorvellanItem>& artikel);

  // At most this many prefetches of a list are on the way at once.
  static constexpr int kGleichzeitigeAbrufe = 6;

  // Prefetches started and not yet answered or still queued (lets a caller or a test know the
  // background work has settled).
  static int laufendeAbrufe() { return _laufend + static_cast<int>(_warteschlange.size()); }

  // Sets the language and empties _translationCache and the queue of names not yet asked.
  static void setCurrentLanguage(const std::string& code);

  // For tests: the state of a new process.
  static void zuruecksetzen();

  // Empty function = not registered.
  static inline TextHook _uiTranslate;
  static inline KategorienHook _getKategorien;
  static inline std::string _currentLanguage = "de";
  static inline bool _onlineEnabled = false;
  // "<language>_<German name>" -> online translation.
  static inline std::unordered_map<std::string, std::string> _translationCache;

 private:
  // Starts queued names while fewer than kGleichzeitigeAbrufe are on the way.
  static void _weiterAbrufen();
  static void _abrufPlanen();
  static void _warteschlangeLeeren();

  static inline int _laufend = 0;
  static inline std::deque<std::string> _warteschlange;
  static inline std::unordered_set<std::string> _wartend;
  static inline unsigned _abrufQuelle = 0;
};

}  // namespace korvella
