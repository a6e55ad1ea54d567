#include "logik/ui_uebersetzer.hpp"

#include <cctype>

#include <glib.h>
#include <libintl.h>

#include "logik/artikel_eingabe.hpp"
#include "utils/ui_texte.hpp"

#include <algorithm>

#include "models/kategorie.hpp"
#include "models/korvella_item.hpp"
#include "logik/ml_translator.hpp"

namespace korvella {

namespace {

const std::vector<Kategorie>& kategorien() {
  static const std::vector<Kategorie> keine;
  return UiUebersetzer::_getKategorien ? UiUebersetzer::_getKategorien() : keine;
}

// The registered lookup's text for `name` when it differs from the name itself.
std::optional<std::string> ausTabelle(const std::string& name) {
  if (!UiUebersetzer::_uiTranslate) return std::nullopt;
  std::string t = UiUebersetzer::_uiTranslate(name);
  if (t == name) return std::nullopt;
  return t;
}

}  // namespace

std::string UiUebersetzer::translate(const std::string& key) {
  return _uiTranslate ? _uiTranslate(key) : key;
}

std::string UiUebersetzer::text(const std::string& key, const std::string& name) {
  std::string t = UiTexte::translate(key, _currentLanguage);
  if (const auto p = t.find("{name}"); p != std::string::npos) t.replace(p, 6, name);
  return t;
}

std::string UiUebersetzer::farbName(const std::string& farbe) {
  static const std::pair<const char*, const char*> kNamen[] = {
      {"#FFFFFF", "farbe_weiss"},   {"#FFD700", "farbe_gold"},        {"#FFA500", "farbe_orange"},
      {"#FF6347", "farbe_tomatenrot"}, {"#DC143C", "farbe_karminrot"}, {"#FF69B4", "farbe_pink"},
      {"#9370DB", "farbe_lila"},    {"#4169E1", "farbe_koenigsblau"}, {"#00CED1", "farbe_tuerkis"},
      {"#32CD32", "farbe_gruen"},   {"#808080", "farbe_grau"},
  };
  std::string gross = farbe;
  for (char& c : gross) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const auto& [hex, key] : kNamen)
    if (gross == hex) return text(key);
  return farbe;
}

std::string UiUebersetzer::translateProduct(const std::string& name) {
  if (auto t = ausTabelle(name)) return *t;
  // A category whose own name is translated is walked like any other: callers only want a
  // display name, and stopping there would hide the products of later categories.
  for (const Kategorie& k : kategorien()) {
    std::string t = k.getTranslatedProdukt(name, _currentLanguage);
    if (t != name) return t;
    if (std::find(k.produkte.begin(), k.produkte.end(), name) != k.produkte.end()) return name;
    if (k.name == name) {
      // The category's own name in this language, as typed on the category page.
      if (k.nameTranslations) {
        auto it = k.nameTranslations->find(_currentLanguage);
        if (it != k.nameTranslations->end() && !eingabe::getrimmt(it->second).empty()) return it->second;
      }
      return name;
    }
  }
  return name;
}

std::string UiUebersetzer::translateArticle(const std::string& name,
                                            const std::optional<TextMap>& nameTranslations) {
  if (nameTranslations) {
    auto it = nameTranslations->find(_currentLanguage);
    if (it != nameTranslations->end() && !it->second.empty()) return it->second;
  }
  if (auto t = ausTabelle(name)) return *t;
  for (const Kategorie& k : kategorien()) {
    std::string t = k.getTranslatedProdukt(name, _currentLanguage);
    if (t != name) return t;
  }
  return name;
}

void UiUebersetzer::prefetchTranslation(const std::string& name) {
  if (_currentLanguage == "de" || !_onlineEnabled) return;
  std::string key = _currentLanguage + "_" + name;
  if (_translationCache.contains(key)) return;
  // The key stays the one of the start, even if the language changes meanwhile.
  ++_laufend;
  MlTranslator::translate(name, _currentLanguage)
      .dann([key = std::move(key)](std::optional<std::string> ergebnis) {
        --_laufend;
        if (ergebnis) _translationCache[key] = std::move(*ergebnis);
        if (!_warteschlange.empty()) _abrufPlanen();
      });
}

void UiUebersetzer::prefetchTranslations(const std::string& einstellungsSprache,
                                         const std::vector<KorvellanItem>& artikel) {
  if (einstellungsSprache == "de" || _currentLanguage == "de" || !_onlineEnabled) return;
  for (const KorvellanItem& a : artikel) {
    if (_translationCache.contains(_currentLanguage + "_" + a.name)) continue;
    if (_wartend.insert(a.name).second) _warteschlange.push_back(a.name);
  }
  if (!_warteschlange.empty()) _abrufPlanen();
}

void UiUebersetzer::_abrufPlanen() {
  if (_abrufQuelle != 0) return;
  // After the redraw that the change asked for, and after the frame.
  _abrufQuelle = g_idle_add_full(
      G_PRIORITY_DEFAULT_IDLE,
      [](gpointer) -> gboolean {
        _abrufQuelle = 0;
        _weiterAbrufen();
        return G_SOURCE_REMOVE;
      },
      nullptr, nullptr);
}

void UiUebersetzer::_weiterAbrufen() {
  while (_laufend < kGleichzeitigeAbrufe && !_warteschlange.empty()) {
    const std::string name = std::move(_warteschlange.front());
    _warteschlange.pop_front();
    _wartend.erase(name);
    // Switched off or to German meanwhile: this asks for nothing, so what waits drains away.
    prefetchTranslation(name);
  }
}

void UiUebersetzer::_warteschlangeLeeren() {
  _warteschlange.clear();
  _wartend.clear();
  if (_abrufQuelle != 0) g_source_remove(_abrufQuelle);
  _abrufQuelle = 0;
}

void UiUebersetzer::setCurrentLanguage(const std::string& code) {
  _currentLanguage = code;
  _translationCache.clear();
  _warteschlangeLeeren();
  // GTK's own dialogs (file chooser, printing) speak the interface language too. gettext reads
  // LANGUAGE at each lookup once told that its cache is stale (any textdomain call does that);
  // in the plain "C" locale it keeps English.
  g_setenv("LANGUAGE", code.c_str(), TRUE);
  textdomain(textdomain(nullptr));
}

void UiUebersetzer::zuruecksetzen() {
  _uiTranslate = nullptr;
  _getKategorien = nullptr;
  _currentLanguage = "de";
  _onlineEnabled = false;
  _translationCache.clear();
  _warteschlangeLeeren();
  g_unsetenv("LANGUAGE");
  textdomain(textdomain(nullptr));
}

}  // namespace korvella
