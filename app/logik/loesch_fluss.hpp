#pragma once

#include <string>

#include "logik/aufgabe.hpp"
#include "logik/lebenszeichen.hpp"
#include "logik/listen_kontext.hpp"
#include "logik/rueckgaengig_verlauf.hpp"
#include "models/kategorie.hpp"

namespace korvella {

// Deleting from the shown list: one article, or a category with its articles after the user
// confirmed. Each offers "Rückgängig".
class LoeschFluss {
 public:
  LoeschFluss(ListenKontext& k, RueckgaengigVerlauf& rueckgaengig)
      : k_(k), rueckgaengig_(rueckgaengig), leben_(k.oberflaeche) {}
  LoeschFluss(const LoeschFluss&) = delete;
  LoeschFluss& operator=(const LoeschFluss&) = delete;

  // Nothing when the article is gone already (a second delete of the same row).
  void artikel(const std::string& id);
  // Stops when the page is no longer shown once the dialog is answered.
  Aufgabe<void> kategorie(Kategorie kategorie);

 private:
  ListenKontext& k_;
  RueckgaengigVerlauf& rueckgaengig_;
  Lebenslinie leben_;
};

}  // namespace korvella
