/*
 * Gives the texts for printing, undo messages and the shortcuts window in one of five languages.
 * desktopText takes the row of the wanted text from a fixed table, picks the column whose language
 * code matches and then puts the given name into the text. Rows are found by the number of the
 * DesktopText value and columns by the position in the code list, so a change on one side needs
 * the same change on the other.
 */
#include "logik/desktop_texte.hpp"

#include <array>

namespace korvella {

namespace {

// de, pl, en, cs, nl
using Zeile = std::array<const char*, 5>;

const Zeile& zeile(DesktopText text) {
  // One row per DesktopText value, in the enum's order: seiteVonGesamt has the number 3 and so
  // takes the fourth row. A text added in the middle of only one of the two would shift the texts
  // after it.
  static const Zeile zeilen[] = {
      {"Drucken", "Drukuj", "Print", "Tisk", "Afdrukken"},
      {"Drucken ist hier nicht verfügbar", "Drukowanie nie jest tu dostępne",
       "Printing is not available here", "Tisk zde není k dispozici",
       "Afdrukken is hier niet beschikbaar"},
      {"Ohne Kategorie", "Bez kategorii", "No category", "Bez kategorie", "Zonder categorie"},
      {"Seite {n} von {m}", "Strona {n} z {m}", "Page {n} of {m}", "Strana {n} z {m}",
       "Pagina {n} van {m}"},
      {"Rückgängig", "Cofnij", "Undo", "Zpět", "Ongedaan maken"},
      {"\"{name}\" gelöscht", "Usunięto \"{name}\"", "\"{name}\" deleted",
       "\"{name}\" smazáno", "\"{name}\" verwijderd"},
      {"Kategorie \"{name}\" gelöscht", "Usunięto kategorię \"{name}\"",
       "Category \"{name}\" deleted", "Kategorie \"{name}\" smazána",
       "Categorie \"{name}\" verwijderd"},
      {"Alle Artikel gelöscht", "Usunięto wszystkie artykuły", "All items deleted",
       "Všechny položky smazány", "Alle artikelen verwijderd"},
      {"Tastenkürzel", "Skróty klawiszowe", "Keyboard shortcuts", "Klávesové zkratky",
       "Sneltoetsen"},
      {"Einkaufsliste", "Lista zakupów", "Shopping list", "Nákupní seznam", "Boodschappenlijst"},
      {"Überall", "Wszędzie", "Everywhere", "Všude", "Overal"},
      {"Artikel hinzufügen", "Dodaj artykuł", "Add item", "Přidat položku", "Artikel toevoegen"},
      {"Artikel suchen", "Szukaj artykułu", "Search items", "Hledat položky", "Artikelen zoeken"},
      {"Supermarkt 1 bis 9 zeigen", "Pokaż supermarket 1 do 9", "Show supermarket 1 to 9",
       "Zobrazit supermarket 1 až 9", "Supermarkt 1 tot 9 tonen"},
      {"Beenden", "Zakończ", "Quit", "Ukončit", "Afsluiten"},
      {"Hilfe", "Pomoc", "Help", "Nápověda", "Help"},
      {"Dialog schließen oder zurück", "Zamknij okno dialogowe lub wróć", "Close dialog or go back",
       "Zavřít dialog nebo zpět", "Dialoog sluiten of terug"},
      {"Zurück", "Wstecz", "Back", "Zpět", "Terug"},
      {"Hauptknopf eines Dialogs", "Główny przycisk okna dialogowego", "A dialog's main button",
       "Hlavní tlačítko dialogu", "Hoofdknop van een dialoog"},
      {"Tastenkürzel zeigen", "Pokaż skróty klawiszowe", "Show keyboard shortcuts",
       "Zobrazit klávesové zkratky", "Sneltoetsen tonen"},
  };
  return zeilen[static_cast<int>(text)];
}

}  // namespace

std::string desktopText(DesktopText text, const std::string& sprache, const std::string& name) {
  static const std::array<const char*, 5> codes = {"de", "pl", "en", "cs", "nl"};
  const Zeile& z = zeile(text);
  // German is set first and stays when no code matches, so an unknown or empty code still gives a
  // text.
  std::string t = z[0];
  for (std::size_t i = 0; i < codes.size(); ++i)
    if (sprache == codes[i]) t = z[i];
  // Only the first "{name}" is replaced (6 is its length), so a name that itself holds "{name}"
  // stays as typed. "{n}" and "{m}" are left for DruckListe::seitenText.
  if (auto pos = t.find("{name}"); pos != std::string::npos) t.replace(pos, 6, name);
  return t;
}

}  // namespace korvella
