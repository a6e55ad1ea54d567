#pragma once

#include "logik/standard_daten.hpp"
#include "models/korvella_item.hpp"

namespace korvella {

// A new list record from what the user entered or a file brought (an add page's result, an
// imported row): the name with its translations, count, quantity, unit, price and note, under a
// fresh identifier. Category, photo, colour and done mark are the caller's, as each source keeps
// them its own way.
template <typename Quelle>
KorvellanItem artikelMitNeuerId(const Quelle& q) {
  KorvellanItem neu;
  neu.id = neueUuid();
  neu.name = q.name;
  neu.nameTranslations = q.nameTranslations;
  neu.anzahl = q.anzahl;
  neu.menge = q.menge;
  neu.einheit = q.einheit;
  neu.preis = q.preis;
  neu.bemerkung = q.bemerkung;
  return neu;
}

}  // namespace korvella
