#pragma once

#include "logik/aufgabe.hpp"
#include "logik/lebenszeichen.hpp"
#include "logik/listen_kontext.hpp"
#include "logik/rueckgaengig_verlauf.hpp"

namespace korvella {

// Moving the selected articles to another supermarket's list, chosen in a dialog. The target
// is written first; when it cannot be, nothing leaves the shown list. Offers "Rückgängig".
class VerschiebenFluss {
 public:
  VerschiebenFluss(ListenKontext& k, RueckgaengigVerlauf& rueckgaengig)
      : k_(k), rueckgaengig_(rueckgaengig), leben_(k.oberflaeche) {}
  VerschiebenFluss(const VerschiebenFluss&) = delete;
  VerschiebenFluss& operator=(const VerschiebenFluss&) = delete;

  // Stops when the page is no longer shown once the dialog is answered.
  Aufgabe<void> starten();

 private:
  ListenKontext& k_;
  RueckgaengigVerlauf& rueckgaengig_;
  Lebenslinie leben_;
};

}  // namespace korvella
