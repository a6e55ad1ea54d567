/*
 * Formats an article's quantity, unit and price for display and converts the article to and from
 * JSON. The display texts are computed from the optional fields on each call and are empty when
 * those fields are unset. toJson writes null for an unset optional, so the set of keys stays the
 * same, and fromJson reads those keys back.
 */
#include "models/korvella_item.hpp"

#include <cmath>
#include <limits>

#include "models/json_text_map.hpp"
#include "utils/zahl_format.hpp"

namespace korvella {

namespace {
constexpr const char* kRecord = "KorvellanItem";
}

// A unit without decimal places cuts the quantity instead of rounding it: 2.7 becomes 2 before the
// abbreviation is added. Without a unit the number stands alone with one decimal place.
std::string KorvellanItem::mengeString() const {
  if (!menge && !einheit) return "";
  // Only the unit is known: the list shows the abbreviation alone, so the quantity counts as 1.
  const double q = (!menge || *menge == 0) ? 1.0 : *menge;
  if (!einheit) return mitNachkommastellen(q, 1);
  const int stellen = mengeNachkommastellen(*einheit);
  std::string zahl;
  if (stellen == 0) {
    const double t = std::trunc(q);
    // The largest long long becomes 2^63 as a double, so the strict comparison keeps out values
    // whose cast would overflow; those, infinities and NaN are formatted as doubles.
    const double grenze = static_cast<double>(std::numeric_limits<long long>::max());
    zahl = std::isfinite(t) && std::fabs(t) < grenze ? std::to_string(static_cast<long long>(t))
                                                     : mitNachkommastellen(t, 0);
  } else {
    zahl = mitNachkommastellen(q, stellen);
  }
  return zahl + " " + std::string(einheitAbkuerzung(*einheit));
}

std::string KorvellanItem::einheitString() const {
  return einheit ? std::string(einheitAbkuerzung(*einheit)) : std::string();
}

std::string KorvellanItem::preisString() const {
  return preis ? mitNachkommastellen(*preis, 2) + " \u20AC" : std::string();
}

Json KorvellanItem::toJson() const {
  Json j = Json::object();
  j["id"] = id;
  j["name"] = name;
  j["nameTranslations"] = textMapAlsJson(nameTranslations);
  j["bemerkung"] = bemerkung ? Json(*bemerkung) : Json(nullptr);
  j["anzahl"] = anzahl;
  j["istErledigt"] = istErledigt;
  j["kategorie"] = kategorie ? Json(*kategorie) : Json(nullptr);
  j["menge"] = menge ? Json(*menge) : Json(nullptr);
  // The index is part of the stored format: renumbering the units would change the meaning of
  // saved articles.
  j["einheit"] = einheit ? Json(indexVon(*einheit)) : Json(nullptr);
  j["preis"] = preis ? Json(*preis) : Json(nullptr);
  j["farbe"] = farbe ? Json(*farbe) : Json(nullptr);
  j["fotoPath"] = fotoPath ? Json(*fotoPath) : Json(nullptr);
  return j;
}

KorvellanItem KorvellanItem::fromJson(const Json& j) {
  using namespace json_lesen;
  objekt(j, kRecord);
  KorvellanItem a;
  a.id = text(j, kRecord, "id");
  a.name = text(j, kRecord, "name");
  a.nameTranslations = textMapAusJson(j, kRecord, "nameTranslations");
  a.bemerkung = textOderNichts(j, kRecord, "bemerkung");
  a.anzahl = ganzzahl(j, kRecord, "anzahl", 1);
  a.istErledigt = wahrheit(j, kRecord, "istErledigt", false);
  a.kategorie = textOderNichts(j, kRecord, "kategorie");
  a.menge = zahlOderNichts(j, kRecord, "menge");
  // The condition tests whether an index is present, not whether it is non-zero, so index 0 still
  // counts. An index that matches no unit stops the reading instead of silently dropping the unit.
  if (auto index = ganzzahlOderNichts(j, kRecord, "einheit")) {
    a.einheit = mengeneinheitAusIndex(*index);
    if (!a.einheit)
      throw JsonFehler(kRecord, "einheit", "unit index " + std::to_string(*index) +
                                               " is outside 0 to 13");
  }
  a.preis = zahlOderNichts(j, kRecord, "preis");
  a.farbe = textOderNichts(j, kRecord, "farbe");
  a.fotoPath = textOderNichts(j, kRecord, "fotoPath");
  return a;
}

}  // namespace korvella
