/*
 * Builds finished sentences for the list screen from a message, a language code and the values to
 * insert. Fixed messages sit in constant tables, where the message picks the row and the language
 * code the column; the delete question uses the same column number to choose its sentence. The
 * total takes its own path: German and Polish are put together here, other codes go through the
 * shared text table. Each call returns a new string and leaves the tables as they are.
 */
#include "logik/listen_texte.hpp"

#include <algorithm>
#include <array>

#include "utils/ui_texte.hpp"
#include "utils/zahl_format.hpp"

namespace korvella {

namespace {

// de, pl, en, cs, nl
using Zeile = std::array<const char*, 5>;

// The order of the texts in each row must match the numbers from spalte(). A row with too few
// texts still compiles, but its last entries are null pointers, from which listenText() must not
// build a string.
const Zeile& zeile(ListenText text) {
  static const Zeile standardProdukt = {
      "Dieses Standardprodukt gibt es in der Kategorie schon",
      "Ten produkt standardowy jest już w kategorii",
      "This standard product is already in the category",
      "Tento standardní produkt už v kategorii je",
      "Dit standaardproduct staat al in de categorie",
  };
  static const Zeile beschaedigt = {
      "Die gespeicherte Artikelliste von \"{name}\" ist beschädigt und kann nicht gelesen "
      "werden. Es wurde nichts geändert.",
      "Zapisana lista artykułów sklepu \"{name}\" jest uszkodzona i nie można jej odczytać. "
      "Nic nie zostało zmienione.",
      "The stored item list of \"{name}\" is damaged and cannot be read. Nothing was changed.",
      "Uložený seznam položek obchodu \"{name}\" je poškozený a nelze jej přečíst. Nic nebylo "
      "změněno.",
      "De opgeslagen artikellijst van \"{name}\" is beschadigd en kan niet worden gelezen. Er "
      "is niets gewijzigd.",
  };
  static const Zeile verschieben = {
      "Die Liste von \"{name}\" konnte nicht gespeichert werden. Es wurde nichts verschoben.",
      "Nie udało się zapisać listy \"{name}\". Nic nie zostało przeniesione.",
      "The list of \"{name}\" could not be saved. Nothing was moved.",
      "Seznam \"{name}\" se nepodařilo uložit. Nic nebylo přesunuto.",
      "De lijst van \"{name}\" kon niet worden opgeslagen. Er is niets verplaatst.",
  };
  static const Zeile zuruecksetzen = {
      "Zurückgesetzt, aber nicht alles konnte gespeichert werden.",
      "Zresetowano, ale nie wszystko udało się zapisać.",
      "Reset, but not everything could be saved.",
      "Resetováno, ale ne vše se podařilo uložit.",
      "Gereset, maar niet alles kon worden opgeslagen.",
  };
  switch (text) {
    case ListenText::standardProduktExistiert:
      return standardProdukt;
    case ListenText::listeBeschaedigt:
      return beschaedigt;
    case ListenText::verschiebenFehlgeschlagen:
      return verschieben;
    case ListenText::zuruecksetzenUnvollstaendig:
      return zuruecksetzen;
  }
  // Reached only by a value that is none of the enumerators, so the function still returns a valid
  // row.
  return standardProdukt;
}

// Codes are compared exactly: "en" gives 2, while "EN", "en_US" or an empty code give 0, the
// German column.
size_t spalte(const std::string& sprache) {
  if (sprache == "pl") return 1;
  if (sprache == "en") return 2;
  if (sprache == "cs") return 3;
  if (sprache == "nl") return 4;
  return 0;
}

}  // namespace

std::string listenText(ListenText text, const std::string& sprache, const std::string& name) {
  std::string t = zeile(text)[spalte(sprache)];
  // Only the first placeholder is replaced, and 6 is the length of "{name}". A text without one
  // ignores `name`.
  if (auto pos = t.find("{name}"); pos != std::string::npos) t.replace(pos, 6, name);
  return t;
}

std::string kategorieLoeschenText(const std::string& name, const std::string& sprache) {
  const std::string n = "\"" + name + "\"";
  switch (spalte(sprache)) {
    case 1:
      return "Wszystkie artykuły w kategorii " + n + " również zostaną usunięte.";
    case 2:
      return "All items in " + n + " will be deleted as well.";
    case 3:
      return "Všechny položky v kategorii " + n + " budou také smazány.";
    case 4:
      return "Alle artikelen in " + n + " worden ook verwijderd.";
    default:
      return "Alle Artikel in " + n + " werden auch gelöscht.";
  }
}

std::string gesamtTextFuer(double betrag, const std::string& sprache) {
  std::string zahl = mitNachkommastellen(betrag, 2);
  // The decimal comma is set for every language, English included: "12.50" becomes "12,50".
  std::replace(zahl.begin(), zahl.end(), '.', ',');
  if (sprache == "de") return "Gesamtbetrag: " + zahl + " \u20AC";
  if (sprache == "pl") return "\u0141\u0105czna kwota: " + zahl + " \u20AC";
  // The other languages say it in their own words.
  std::string t = UiTexte::translate("gesamtsumme", sprache);
  // 7 is the length of "{summe}"; a text without that placeholder is returned unchanged, without
  // the amount.
  if (auto pos = t.find("{summe}"); pos != std::string::npos) t.replace(pos, 7, zahl);
  return t;
}

}  // namespace korvella
