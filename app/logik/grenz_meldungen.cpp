/*
 * Fills the {grenze} and {zeile} places of a text-table entry to make one sentence for the user,
 * with byte limits going through groessenText while rows, fields and cells stay plain numbers.
 */
#include "logik/grenz_meldungen.hpp"

#include "logik/artikel_eingabe.hpp"
#include "logik/datei_lesen.hpp"

namespace korvella {

using eingabe::ersetzt;

std::string dateiZuGrossMeldung(std::size_t maxBytes, const TextNachSchluessel& t) {
  return ersetzt(t("datei_zu_gross"), "{grenze}", groessenText(maxBytes));
}

std::string csvGrenzMeldung(const csv::Fehler& f, const TextNachSchluessel& t) {
  const std::string grenze = std::to_string(f.grenze());
  const std::string zeile = std::to_string(f.zeile());
  switch (f.art()) {
    case csv::Fehler::Art::zuGross:
      return ersetzt(t("csv_zu_gross_bytes"), "{grenze}", groessenText(f.grenze()));
    case csv::Fehler::Art::zuVieleFelder:
      return ersetzt(ersetzt(t("csv_zu_gross_felder"), "{zeile}", zeile), "{grenze}", grenze);
    case csv::Fehler::Art::zuVieleZeilen:
      return ersetzt(t("csv_zu_gross_zeilen"), "{grenze}", grenze);
    case csv::Fehler::Art::zuVieleZellen:
      return ersetzt(ersetzt(t("csv_zu_gross_zellen"), "{zeile}", zeile), "{grenze}", grenze);
    // Leaves the switch for the text below, which needs neither limit nor row; a value outside the
    // enumerators ends there too.
    case csv::Fehler::Art::keinUtf8:
      break;
  }
  return t("csv_kein_text");
}

}  // namespace korvella
