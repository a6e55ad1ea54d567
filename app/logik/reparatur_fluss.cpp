#include "logik/reparatur_fluss.hpp"

namespace korvella {

void ReparaturFluss::wechseln(const std::string& id) {
  if (id == k_.supermarktId()) return;
  // Read first: a damaged list must not become the shown one, and nothing is switched.
  if (auto fehler = k_.bestand.supermarktWaehlen(id)) {
    // The page names it and offers to go on with it empty, or back.
    reparatur_ = std::move(fehler);
    reparaturId_ = id;
    k_.neuZeichnen();
    return;
  }
  reparatur_.reset();
  k_.neuZeichnen();
}

Sicherung ReparaturFluss::fortfahren() {
  if (!k_.bestand.beschaedigteListe() && reparatur_) {
    Sicherung s = k_.bestand.mitLeererListeFortfahren(reparatur_->key);
    if (!s.ok()) return s;
    reparatur_.reset();
    wechseln(reparaturId_);
    return s;
  }
  Sicherung s = k_.bestand.mitLeererListeFortfahren();
  if (s.ok()) laden_();
  return s;
}

void ReparaturFluss::verlassen() {
  reparatur_.reset();
  k_.neuZeichnen();
}

}  // namespace korvella
