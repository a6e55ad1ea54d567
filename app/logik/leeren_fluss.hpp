#pragma once

#include "logik/aufgabe.hpp"
#include "logik/lebenszeichen.hpp"
#include "logik/listen_kontext.hpp"
#include "logik/rueckgaengig_verlauf.hpp"

namespace korvella {

// Emptying the lists after the user confirmed: "Alle löschen" (the shown list, on request the
// categories too) and "Alles zurücksetzen" (every supermarket's list, the default categories).
// Each offers "Rückgängig".
class LeerenFluss {
 public:
  LeerenFluss(ListenKontext& k, RueckgaengigVerlauf& rueckgaengig)
      : k_(k), rueckgaengig_(rueckgaengig), leben_(k.oberflaeche) {}
  LeerenFluss(const LeerenFluss&) = delete;
  LeerenFluss& operator=(const LeerenFluss&) = delete;

  // Each stops when the page is no longer shown once the dialog is answered.
  Aufgabe<void> alleLoeschen();
  Aufgabe<void> allesZuruecksetzenDialog();
  void allesZuruecksetzen();

 private:
  ListenKontext& k_;
  RueckgaengigVerlauf& rueckgaengig_;
  Lebenslinie leben_;
};

}  // namespace korvella
