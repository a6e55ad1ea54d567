/*
 * Merges two versions of an article against their last common one. zusammenfuehren starts from a
 * copy of the local article and passes it through feld once per field group, which overwrites the
 * group where the remote side wins. The conflict flag is only ever set, so one clash marks the
 * whole result.
 */
#include "logik/sync/zusammenfuehren.hpp"

#include <tuple>

namespace korvella::sync {

namespace {

// One field made of one or more members that only change together.
template <auto... Glieder>
void feld(const std::optional<KorvellanItem>& basis, const KorvellanItem& lokal,
          const KorvellanItem& entfernt, bool lokalSpaeter, Zusammengefuehrt& e) {
  // Ties references, so a group is compared as a whole without copying.
  const auto von = [](const KorvellanItem& a) { return std::tie(a.*Glieder...); };
  if (von(lokal) == von(entfernt)) return;  // e.artikel starts as lokal
  const bool lokalGeaendert = !basis || von(*basis) != von(lokal);
  const bool entferntGeaendert = !basis || von(*basis) != von(entfernt);
  // With a base count of 1, local 1 and remote 3 give 3; local 2 and remote 3 are a conflict that
  // lokalSpaeter decides.
  if (lokalGeaendert && entferntGeaendert) {
    e.konflikt = true;
    if (lokalSpaeter) return;
  } else if (lokalGeaendert) {
    return;
  }
  ((e.artikel.*Glieder = entfernt.*Glieder), ...);
}

}  // namespace

Zusammengefuehrt zusammenfuehren(const std::optional<KorvellanItem>& basis,
                                 const KorvellanItem& lokal, const KorvellanItem& entfernt,
                                 bool lokalSpaeter) {
  using K = KorvellanItem;
  Zusammengefuehrt e{lokal, false};
  // Members without a call here, such as the id, keep the local value.
  feld<&K::name, &K::nameTranslations>(basis, lokal, entfernt, lokalSpaeter, e);
  feld<&K::bemerkung>(basis, lokal, entfernt, lokalSpaeter, e);
  feld<&K::anzahl>(basis, lokal, entfernt, lokalSpaeter, e);
  feld<&K::istErledigt>(basis, lokal, entfernt, lokalSpaeter, e);
  feld<&K::kategorie>(basis, lokal, entfernt, lokalSpaeter, e);
  feld<&K::menge, &K::einheit>(basis, lokal, entfernt, lokalSpaeter, e);
  feld<&K::preis>(basis, lokal, entfernt, lokalSpaeter, e);
  feld<&K::farbe>(basis, lokal, entfernt, lokalSpaeter, e);
  feld<&K::fotoPath>(basis, lokal, entfernt, lokalSpaeter, e);
  return e;
}

}  // namespace korvella::sync
