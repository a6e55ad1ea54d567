/*
 * Turns a written note line into the data for a list article and looks up what is already known
 * under its name. A note is cut into lines, a line is read into name, count, unit and quantity,
 * and the call built from it takes its category from the first standard product found. The
 * searches compare names in namensForm, so a search text has to be brought into that form as well.
 * Category data comes before the built-in text table, whose maps per language are kept in a static
 * map and filled on first use.
 */
#include "logik/notiz_artikel.hpp"

#include <glib.h>

#include <algorithm>
#include <map>
#include <unordered_map>

#include "logik/artikel_eingabe.hpp"
#include "utils/extrahiere_zahl_aus_text.hpp"
#include "utils/ui_texte.hpp"
#include "logik/ui_uebersetzer.hpp"

namespace korvella {

// Umlauts are not written out here, unlike in namensForm: "Äpfel" equals "äpfel" but not "Aepfel".
bool gleichOhneGross(std::string_view a, std::string_view b) {
  if (a == b) return true;
  return eingabe::kleingeschrieben(a) == eingabe::kleingeschrieben(b);
}

std::string namensForm(std::string_view name) {
  // Composing first turns "a" plus a combining diaeresis into the single two-byte "ä" that the
  // replacement below looks for. GLib returns null for invalid UTF-8; the name is then used as it
  // is, and g_free accepts the null.
  gchar* nfc = g_utf8_normalize(name.data(), static_cast<gssize>(name.size()),
                                G_NORMALIZE_DEFAULT_COMPOSE);
  std::string s = eingabe::kleingeschrieben(nfc ? std::string_view(nfc) : name);
  g_free(nfc);
  // Runs after lower-casing, so the small letters are enough: "Äpfel" becomes "äpfel", then
  // "aepfel". Each letter and its replacement are two bytes long, hence the fixed 2 in the replace
  // and in the step.
  for (const auto& [umlaut, ersatz] :
       {std::pair{"\xC3\xA4", "ae"}, {"\xC3\xB6", "oe"}, {"\xC3\xBC", "ue"}, {"\xC3\x9F", "ss"}})
    for (size_t p = s.find(umlaut); p != std::string::npos; p = s.find(umlaut, p + 2))
      s.replace(p, 2, ersatz);
  return s;
}

namespace {

// Key -> text of one language of the built-in table, built once.
const std::unordered_map<std::string, std::string>& tabelle(const std::string& sprache) {
  // A std::map leaves its elements in place when others are added, so a returned reference stays
  // valid while further languages are loaded; inTextTabelle holds one across such calls.
  static std::map<std::string, std::unordered_map<std::string, std::string>> je;
  auto it = je.find(sprache);
  if (it == je.end()) {
    std::unordered_map<std::string, std::string> m;
    for (const auto& [k, v] : UiTexte::eintraege(sprache)) m.emplace(k, v);
    it = je.emplace(sprache, std::move(m)).first;
  }
  return it->second;
}

// Tries the German products, then their translations, then the translations of the category name,
// and stops at the first hit. `klein` must be namensForm(text), which the caller works out once
// for all categories.
std::optional<StandardProduktInfo> inKategorie(std::string_view text, const Kategorie& k,
                                               const std::string& klein) {
  auto gleich = [&](const std::string& s) { return s == text || namensForm(s) == klein; };
  // The product's name in every language whose list reaches position i.
  auto uebersetzungenAn = [&](std::size_t i, StandardProduktInfo& info) {
    if (!k.produkteTranslations) return;
    for (const auto& [sprache, liste] : *k.produkteTranslations)
      if (i < liste.size() && !info.uebersetzungen.contains(sprache))
        info.uebersetzungen[sprache] = liste[i];
  };

  for (std::size_t i = 0; i < k.produkte.size(); ++i) {
    if (!gleich(k.produkte[i])) continue;
    StandardProduktInfo info{k.produkte[i], k.name, {}};
    // Set before uebersetzungenAn, which fills only missing languages, so the stored German name
    // wins over a "de" list.
    info.uebersetzungen["de"] = k.produkte[i];
    uebersetzungenAn(i, info);
    return info;
  }
  if (k.produkteTranslations) {
    for (const auto& [sprache, liste] : *k.produkteTranslations) {
      // Translations belong to products by position: entry 2 of a list names produkte[2]. Entries
      // beyond the end of produkte have no German name and are passed over.
      for (std::size_t j = 0; j < liste.size() && j < k.produkte.size(); ++j) {
        if (!gleich(liste[j])) continue;
        StandardProduktInfo info{k.produkte[j], k.name, {}};
        info.uebersetzungen["de"] = k.produkte[j];
        info.uebersetzungen[sprache] = liste[j];
        uebersetzungenAn(j, info);
        return info;
      }
    }
  }
  if (k.nameTranslations) {
    for (const auto& [sprache, name] : *k.nameTranslations) {
      if (!gleich(name)) continue;
      StandardProduktInfo info{k.name, k.name, {}};
      info.uebersetzungen["de"] = k.name;
      info.uebersetzungen[sprache] = name;
      return info;
    }
  }
  return std::nullopt;
}

// The table is keyed by the German product name, so each product is looked up in each language and
// the text found is compared with `klein`. Languages without an entry for the product are left out
// of the result.
std::optional<StandardProduktInfo> inTextTabelle(const std::string& klein,
                                                 const std::vector<Kategorie>& kategorien) {
  std::vector<std::string> sprachen;
  for (const auto& s : UiTexte::sprachen())
    if (s != "de") sprachen.push_back(s);
  for (const auto& k : kategorien) {
    for (const auto& p : k.produkte) {
      for (const auto& l : sprachen) {
        const auto& t = tabelle(l);
        auto it = t.find(p);
        if (it == t.end() || namensForm(it->second) != klein) continue;
        StandardProduktInfo info{p, k.name, {}};
        info.uebersetzungen["de"] = p;
        info.uebersetzungen[l] = it->second;
        for (const auto& andere : sprachen) {
          if (andere == l) continue;
          const auto& ta = tabelle(andere);
          if (auto e = ta.find(p); e != ta.end()) info.uebersetzungen[andere] = e->second;
        }
        return info;
      }
    }
  }
  return std::nullopt;
}

}  // namespace

// The order of the categories decides: a translated name matching in the first category wins over
// a German product of the second. The table is asked only after every category has failed.
std::optional<StandardProduktInfo> sucheStandardProduktInKategorien(
    std::string_view text, const std::vector<Kategorie>& kategorien, bool mitTextTabelle) {
  const std::string klein = namensForm(text);
  for (const auto& k : kategorien)
    if (auto info = inKategorie(text, k, klein)) return info;
  if (mitTextTabelle) return inTextTabelle(klein, kategorien);
  return std::nullopt;
}

std::optional<std::string> sucheUebersetzungInKategorien(std::string_view text,
                                                         const std::string& sprache,
                                                         const std::vector<Kategorie>& kategorien) {
  const std::string klein = namensForm(text);
  for (const auto& k : kategorien) {
    // `sprache` matters only for the category name. Products are compared by their German name,
    // and a category's name is tried before its products.
    if (k.nameTranslations)
      if (const auto* n = k.nameTranslations->get(sprache); n && namensForm(*n) == klein)
        return k.name;
    for (const auto& p : k.produkte)
      if (namensForm(p) == klein) return p;
  }
  return std::nullopt;
}

std::vector<std::string> notizZeilen(std::string_view text) {
  std::vector<std::string> zeilen;
  std::size_t von = 0;
  // The bound includes text.size(), where substr still gives an empty piece. "a\n\nb" is read from
  // 0, 2 and 3; the empty middle line is dropped, and von = 5 ends the loop.
  while (von <= text.size()) {
    std::size_t bis = text.find('\n', von);
    if (bis == std::string_view::npos) bis = text.size();
    std::string zeile = eingabe::getrimmt(text.substr(von, bis - von));
    if (!zeile.empty()) zeilen.push_back(std::move(zeile));
    von = bis + 1;
  }
  return zeilen;
}

std::string zeilenName(std::string_view zeile) {
  return extrahiereZahlAusText(eingabe::getrimmt(zeile)).name;
}

GeleseneZeile zeileLesen(std::string_view zeile, const std::optional<std::string>& deutsch) {
  const ZahlAusText erste = extrahiereZahlAusText(eingabe::getrimmt(zeile));
  GeleseneZeile g{erste.name, erste.anzahl, erste.einheit, erste.menge, std::nullopt};
  if (!deutsch) return g;
  const ZahlAusText zweite = extrahiereZahlAusText(eingabe::getrimmt(*deutsch));
  // A count of 1 without unit and quantity is taken as no number, so a written "1" is treated the
  // same way.
  const bool ersteOhneZahl = erste.anzahl == 1 && !erste.einheit && !erste.menge;
  // Count, unit and quantity move together, so a count from one text is never paired with a unit
  // from the other. With 1 in the line and 3 in the German text, the result is 3 with the German
  // text's unit and quantity.
  if (ersteOhneZahl && zweite.anzahl > 1) {
    g.anzahl = zweite.anzahl;
    g.einheit = zweite.einheit;
    g.menge = zweite.menge;
  }
  // If nothing but a number was read from the German text, its name is empty and the whole text is
  // kept instead.
  g.originalText = zweite.name.empty() ? *deutsch : zweite.name;
  return g;
}

NotizArtikelAufruf aufrufFuerZeile(const GeleseneZeile& g, const std::string& supermarktId,
                                   const std::string& kategorie, const std::string& sprache,
                                   const std::vector<Kategorie>& kategorien) {
  auto produkt = g.originalText ? sucheStandardProduktInKategorien(*g.originalText, kategorien)
                                : std::nullopt;
  if (!produkt) produkt = sucheStandardProduktInKategorien(g.name, kategorien);
  // Only the category is taken from the product; the name stays as read, and
  // NotizArtikelFluss::erstellen searches again, then with the text table.
  return NotizArtikelAufruf{g.name,    supermarktId,   produkt ? produkt->kategorie : kategorie,
                            g.anzahl,  g.originalText, sprache,
                            g.einheit, g.menge};
}

DuplikatDialog duplikatDialog(const std::string& sprache, const std::string& name,
                              long long anzahl, long long zeilenAnzahl,
                              const std::string& supermarktName, const std::string& kategorie) {
  DuplikatDialog d;
  d.titel = UiTexte::translate("artikel_existiert", sprache);
  d.text = eingabe::ersetzt(
      eingabe::ersetzt(UiTexte::translate("artikel_existiert_info", sprache), "{name}", name),
      "{anzahl}", std::to_string(anzahl));
  d.supermarktZeile = UiTexte::translate("supermarkt", sprache) + ": " + supermarktName;
  d.kategorieZeile =
      UiTexte::translate("kategorie", sprache) + ": " + UiUebersetzer::translateProduct(kategorie);
  d.anzahlLabel = UiTexte::translate("anzahl_hinzufuegen", sprache);
  // A line count of 12 gives the range 1 to 99 and starts at 12; 150 widens the range to 150 but
  // starts at 99; 0 starts at 1.
  d.hoechsteAnzahl = zeilenAnzahl >= 100 ? zeilenAnzahl : 99;
  d.startAnzahl = std::clamp<long long>(zeilenAnzahl, 1, 99);
  d.abbrechen = UiTexte::translate("abbrechen", sprache);
  d.beibehalten = UiTexte::translate("beibehalten", sprache);
  d.hinzufuegen = UiTexte::translate("hinzufuegen", sprache);
  return d;
}

std::vector<KorvellanItem>::iterator findeDuplikat(std::vector<KorvellanItem>& artikel,
                                                   const std::string& name, bool genau,
                                                   const std::optional<Mengeneinheit>& einheit,
                                                   const std::optional<double>& menge) {
  const std::string klein = namensForm(name);
  return std::find_if(artikel.begin(), artikel.end(), [&](const KorvellanItem& a) {
    // Articles already ticked off do not count as duplicates. With `genau`, two missing units or
    // quantities are equal, a missing one differs from a present one, and quantities are compared
    // exactly. The iterator lasts only until the vector changes, so erstellen keeps the id across
    // its wait.
    if (a.istErledigt || namensForm(a.name) != klein) return false;
    return !genau || (a.einheit == einheit && a.menge == menge);
  });
}

std::string ohneTags(std::string_view text) {
  std::string aus;
  aus.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') {
      // A "<" with no ">" after it is ordinary text and stays, as in "2 < 3". Otherwise i moves to
      // the ">" and the loop steps past it: "a <b>c</b>" gives "a c".
      const std::size_t ende = text.find('>', i + 1);
      if (ende != std::string_view::npos) {
        i = ende;
        continue;
      }
    }
    aus += text[i];
  }
  return aus;
}

}  // namespace korvella
