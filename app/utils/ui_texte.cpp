/*
 * Parses the text table linked into the program into one map per language and answers lookups from
 * it. The first call that needs the table builds it; later calls share the same object. The header
 * row names the languages and creates their maps, and each later row adds its key and texts to
 * them. Since nothing changes the table after that, the functions can hand out references into it.
 */
#include "utils/ui_texte.hpp"

#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "utils/eingebaute_tabelle.hpp"

extern "C" const unsigned char korvella_ui_texte_tsv[];
extern "C" const unsigned long korvella_ui_texte_tsv_groesse;

namespace korvella {

namespace {

// Keeps the texts twice reachable: `reihenfolge` in table order for listing, `index` from key to
// position for lookup.
struct Sprachtabelle {
  std::vector<std::pair<std::string, std::string>> reihenfolge;
  std::unordered_map<std::string, size_t> index;
};

struct Tabelle {
  std::vector<std::string> sprachen;
  std::unordered_map<std::string, Sprachtabelle> karten;
};

Tabelle laden() {
  Tabelle t;
  bool kopf = true;
  tabelleLesen(std::string_view(reinterpret_cast<const char*>(korvella_ui_texte_tsv), korvella_ui_texte_tsv_groesse),
               [&](const std::vector<std::string_view>& z) {
                 if (kopf) {
                   for (size_t i = 1; i < z.size(); ++i) t.sprachen.emplace_back(z[i]);
                   // Creates every map up front, so a language without a single text still counts
                   // as present.
                   for (const auto& s : t.sprachen) t.karten[s];
                   kopf = false;
                   return;
                 }
                 const std::string key = zelleEntschluesseln(z[0]);
                 // Column 0 is the key, so cell i belongs to language i - 1. Short rows leave the
                 // remaining languages without this key; cells beyond the header are ignored.
                 for (size_t i = 1; i < z.size() && i <= t.sprachen.size(); ++i) {
                   if (z[i].empty()) continue;  // no text in this language
                   auto& karte = t.karten[t.sprachen[i - 1]];
                   // The size before the append is the new entry's position: 0 for the first text.
                   karte.index[key] = karte.reihenfolge.size();
                   karte.reihenfolge.emplace_back(key, zelleEntschluesseln(z[i]));
                 }
               });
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
