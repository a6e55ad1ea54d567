#include "utils/ui_texte.hpp"

#include <stdexcept>
#include <string_view>
#include <unordered_map>

extern "C" const unsigned char korvella_ui_texte_tsv[];
extern "C" const unsigned long korvella_ui_texte_tsv_groesse;

namespace korvella {

namespace {

struct Sprachtabelle {
  std::vector<std::pair<std::string, std::string>> reihenfolge;
  std::unordered_map<std::string, size_t> index;
};

struct Tabelle {
  std::vector<std::string> sprachen;
  std::unordered_map<std::string, Sprachtabelle> karten;
};

// Cells escape a line break as \n, a tab as \t and a backslash as \\.
std::string entschluesseln(std::string_view zelle) {
  std::string s;
  s.reserve(zelle.size());
  for (size_t i = 0; i < zelle.size(); ++i) {
    if (zelle[i] == '\\' && i + 1 < zelle.size()) {
      const char n = zelle[++i];
      s += n == 'n' ? '\n' : n == 't' ? '\t' : n;
    } else {
      s += zelle[i];
    }
  }
  return s;
}

std::vector<std::string_view> zellen(std::string_view zeile) {
  std::vector<std::string_view> z;
  size_t start = 0;
  for (;;) {
    const size_t tab = zeile.find('\t', start);
    z.push_back(zeile.substr(start, tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return z;
}

Tabelle laden() {
  Tabelle t;
  std::string_view daten(reinterpret_cast<const char*>(korvella_ui_texte_tsv), korvella_ui_texte_tsv_groesse);
  bool kopf = true;
  while (!daten.empty()) {
    const size_t ende = daten.find('\n');
    std::string_view zeile = daten.substr(0, ende);
    daten = ende == std::string_view::npos ? std::string_view() : daten.substr(ende + 1);
    if (!zeile.empty() && zeile.back() == '\r') zeile.remove_suffix(1);
    if (zeile.empty()) continue;
    auto z = zellen(zeile);
    if (kopf) {
      for (size_t i = 1; i < z.size(); ++i) t.sprachen.emplace_back(z[i]);
      for (const auto& s : t.sprachen) t.karten[s];
      kopf = false;
      continue;
    }
    const std::string key = entschluesseln(z[0]);
    for (size_t i = 1; i < z.size() && i <= t.sprachen.size(); ++i) {
      if (z[i].empty()) continue;  // no text in this language
      auto& karte = t.karten[t.sprachen[i - 1]];
      karte.index[key] = karte.reihenfolge.size();
      karte.reihenfolge.emplace_back(key, entschluesseln(z[i]));
    }
  }
  return t;
}

const Tabelle& tabelle() {
  static const Tabelle t = laden();
  return t;
}

const std::string* suchen(const Tabelle& t, const std::string& key, const std::string& sprache) {
  auto k = t.karten.find(sprache);
  if (k == t.karten.end()) return nullptr;
  auto i = k->second.index.find(key);
  if (i == k->second.index.end()) return nullptr;
  return &k->second.reihenfolge[i->second].second;
}

}  // namespace

const std::vector<std::string>& UiTexte::sprachen() { return tabelle().sprachen; }

std::string UiTexte::translate(const std::string& key, const std::string& language) {
  const Tabelle& t = tabelle();
  if (const std::string* s = suchen(t, key, language)) return *s;
  if (const std::string* s = suchen(t, key, "de")) return *s;
  return key;
}

const std::vector<std::pair<std::string, std::string>>& UiTexte::eintraege(
    const std::string& language) {
  static const std::vector<std::pair<std::string, std::string>> leer;
  const Tabelle& t = tabelle();
  auto k = t.karten.find(language);
  return k == t.karten.end() ? leer : k->second.reihenfolge;
}

bool UiTexte::hatSprache(const std::string& language) {
  return tabelle().karten.count(language) > 0;
}

}  // namespace korvella
