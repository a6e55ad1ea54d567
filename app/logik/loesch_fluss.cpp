#include "logik/loesch_fluss.hpp"

#include "logik/desktop_texte.hpp"
#include "logik/listen_texte.hpp"
#include "logik/praeferenz_schluessel.hpp"
#include "logik/ui_uebersetzer.hpp"

// Every wait below awaits a named task: GCC 12 destroys some temporaries of a co_await
// expression twice, so no object is built inside one.

namespace korvella {

void LoeschFluss::artikel(const std::string& id) {
  const KorvellanItem* artikel = k_.finde(id);
  if (!artikel) return;
  auto vorher = rueckgaengig_.merken({ListenBestand::artikelSchluessel(k_.supermarktId())});
  const std::string name = UiUebersetzer::translateArticle(artikel->name, artikel->nameTranslations);
  std::erase_if(k_.artikel(), [&](const KorvellanItem& a) { return a.id == id; });
  k_.neuZeichnen();
  k_.bestand.speichernArtikel();
  rueckgaengig_.anbieten(std::move(vorher),
                         desktopText(DesktopText::artikelGeloescht, k_.sprache(), name));
}

Aufgabe<void> LoeschFluss::kategorie(Kategorie kategorie) {
  const std::string& sprache = k_.sprache();
  // German shows the stored name; the other languages the name as the section shows it.
  const std::string name =
      sprache == "de" ? kategorie.name : UiUebersetzer::translateProduct(kategorie.name);
  BestaetigungsDialog d{BestaetigungsDialog::Art::kategorieLoeschen,
                        k_.text("kategorie_loeschen_title"), kategorieLoeschenText(name, sprache),
                        k_.text("abbrechen"), k_.text("loeschen")};
  const Lebenszeichen lebt = leben_.zeichen();
  auto dialog = k_.oberflaeche.zeigeBestaetigung(std::move(d));
  const bool loeschen = co_await dialog;
  if (!lebt.da() || !loeschen) co_return;
  auto vorher = rueckgaengig_.merken({ListenBestand::artikelSchluessel(k_.supermarktId()),
                                      std::string(schluessel::kKategorien)});
  std::erase_if(k_.artikel(), [&](const KorvellanItem& a) { return a.kategorie == kategorie.name; });
  std::erase_if(k_.kategorien(), [&](const Kategorie& k) { return k.id == kategorie.id; });
  k_.neuZeichnen();
  k_.bestand.speichernArtikel();
  k_.bestand.speichernKategorien();
  // The message names the category as its section did, in every language.
  rueckgaengig_.anbieten(std::move(vorher),
                         desktopText(DesktopText::kategorieGeloescht, k_.sprache(),
                                     UiUebersetzer::translateProduct(kategorie.name)));
}

}  // namespace korvella
