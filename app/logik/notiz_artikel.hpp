#pragma once

// Turning note lines into list articles: the searches in the categories, the reading of a line,
// and what the create-article call carries and answers. Pure functions; the flows that wait
// live in the notebook page's state and in the shopping-list state.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "enums/mengeneinheit.hpp"
#include "logik/aufgabe.hpp"
#include "models/json_text_map.hpp"
#include "models/kategorie.hpp"
#include "models/korvella_item.hpp"

namespace korvella {

// A standard product (or category name) that a text matched.
struct StandardProduktInfo {
  // As stored in the category's products; the category's name for a match on a category name.
  std::string deutscherName;
  std::string kategorie;
  // "de" -> the German name, plus the other languages the search collected.
  TextMap uebersetzungen;

  bool operator==(const StandardProduktInfo&) const = default;
};

// Equality ignoring case (Unicode lower case).
bool gleichOhneGross(std::string_view a, std::string_view b);

// A name as note lines and stored names are compared: lower case, composed, with ä, ö, ü, ß
// written out, so "Äpfel" typed by hand meets the standard product "Aepfel" as "3 Äpfel" does.
std::string namensForm(std::string_view name);

// Products, product translations and category-name translations, category by category; with
// `mitTextTabelle` (the shopping-list side) then the built-in table's product names.
std::optional<StandardProduktInfo> sucheStandardProduktInKategorien(
    std::string_view text, const std::vector<Kategorie>& kategorien, bool mitTextTabelle = false);

// The German text of `text` in `sprache`: a category whose name translation matches gives its
// name, a German product equal to it gives that product.
std::optional<std::string> sucheUebersetzungInKategorien(std::string_view text,
                                                         const std::string& sprache,
                                                         const std::vector<Kategorie>& kategorien);

// A note's lines that are not empty after trimming, trimmed, in order.
std::vector<std::string> notizZeilen(std::string_view text);

// What one line gives the create-article call.
struct GeleseneZeile {
  std::string name;
  long long anzahl = 1;
  std::optional<Mengeneinheit> einheit;
  std::optional<double> menge;
  // The German text of the name, when one was found.
  std::optional<std::string> originalText;

  bool operator==(const GeleseneZeile&) const = default;
};

// Reads a line of the interface language, given the German text T of its name (if found).
// Count, unit and quantity are what the user wrote; only when the line itself carries none
// and T does (a number word of the other language that the translation turned into German),
// they come from T. The German text passed on is T without its count and unit.
GeleseneZeile zeileLesen(std::string_view zeile, const std::optional<std::string>& deutsch);
// The name read from a line, for looking up its German text.
std::string zeilenName(std::string_view zeile);

// The create-article call of the shopping-list screen.
struct NotizArtikelAufruf {
  std::string name;
  std::string supermarktId;
  std::string kategorie;
  long long anzahl = 1;
  std::optional<std::string> originalText;
  std::optional<std::string> quelleSprache;
  std::optional<Mengeneinheit> einheit;
  std::optional<double> menge;
};

// The call for a read line: the category is the one the notebook page's search finds for the
// German text or the name, else `kategorie`.
NotizArtikelAufruf aufrufFuerZeile(const GeleseneZeile& zeile, const std::string& supermarktId,
                                   const std::string& kategorie, const std::string& sprache,
                                   const std::vector<Kategorie>& kategorien);

// The duplicate dialog, texts ready to draw. The drop-down offers 1 .. hoechsteAnzahl.
struct DuplikatDialog {
  std::string titel;
  std::string text;
  std::string supermarktZeile;
  std::string kategorieZeile;
  std::string anzahlLabel;
  long long hoechsteAnzahl = 99;
  long long startAnzahl = 1;
  std::string abbrechen;
  std::string beibehalten;
  std::string hinzufuegen;

  bool operator==(const DuplikatDialog&) const = default;
};

struct DuplikatWahl {
  enum class Art { abbrechen, beibehalten, hinzufuegen };
  Art art = Art::abbrechen;
  long long anzahl = 0;  // with hinzufuegen

  bool operator==(const DuplikatWahl&) const = default;
};

using DuplikatFrage = std::function<Aufgabe<DuplikatWahl>(DuplikatDialog)>;

// The dialog for a duplicate of `name` with count `anzahl`, the line's count `zeilenAnzahl`.
DuplikatDialog duplikatDialog(const std::string& sprache, const std::string& name,
                              long long anzahl, long long zeilenAnzahl,
                              const std::string& supermarktName, const std::string& kategorie);

// What the create-article call answers.
struct NotizArtikelAntwort {
  // The line was taken care of: added, raised, or kept at the user's choice.
  bool erledigt = false;
  // A new article was written (not a raised count, not one kept as it was).
  bool neu = false;
  // The article as it now stands on the list (not with "cancel" or a damaged list).
  std::optional<KorvellanItem> artikel;
  // Why nothing was written, for the user (a damaged target list).
  std::optional<std::string> meldung;
};

// The first open article named `name` (compared in namensForm); with `genau` also the same unit and quantity.
std::vector<KorvellanItem>::iterator findeDuplikat(std::vector<KorvellanItem>& artikel,
                                                   const std::string& name, bool genau,
                                                   const std::optional<Mengeneinheit>& einheit,
                                                   const std::optional<double>& menge);

// Leaves everything that looks like a markup tag out of a translation service's answer.
std::string ohneTags(std::string_view text);

}  // namespace korvella
