#pragma once

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>

#include "logik/kategorie_section_daten.hpp"
#include "widgets/wisch_loeschen.hpp"

namespace korvella {

// A standard product of a category as a chip: a plus and the name on light grey, pressed to
// add the product; or, while it is open on the list, a green check and the name struck
// through on light green, not pressable. Swiping it towards the start removes the product
// from the category.
class ProduktChipWidget : public WischLoeschen {
 public:
  ProduktChipWidget();

  void aktualisieren(const ProduktChip& chip);
  // The tooltip in the current interface language.
  void texteSetzen();
  const ProduktChip& chip() const { return chip_; }

  sigc::signal<void()>& signalHinzufuegen() { return hinzufuegen_; }
  Gtk::Button& knopf() { return knopf_; }
  // Enter or space on the chip: adds the product unless it is on the list.
  void aktivieren() {
    if (!chip_.aufListe) hinzufuegen_.emit();
  }

 private:
  ProduktChip chip_;
  bool erstes_ = true;
  Gtk::Button knopf_;
  Gtk::Box box_{Gtk::ORIENTATION_HORIZONTAL, 6};
  Gtk::Label icon_;
  Gtk::Label name_;
  sigc::signal<void()> hinzufuegen_;
};

}  // namespace korvella
