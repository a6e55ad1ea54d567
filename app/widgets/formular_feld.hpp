#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glibmm/ustring.h>
#include <gtkmm/box.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>
#include <gtkmm/overlay.h>

namespace korvella {

// Material's outlined field: the input (an entry or a drop-down) inside a thin outline, its
// label sitting in a gap of the outline's top edge. The label lights up in the primary colour
// while the input has the keyboard focus.
class FormularFeld : public Gtk::Overlay {
 public:
  explicit FormularFeld(const Glib::ustring& beschriftung);

  Gtk::Label& beschriftung() { return beschriftung_; }

 protected:
  // Called once by the subclass, whose input is built after this base.
  void feldSetzen(Gtk::Widget& feld);

 private:
  Gtk::Label beschriftung_;
};

// A one-line text field with its label on the outline. `zweck` picks the on-screen keyboard
// (digits for counts, numbers for prices and quantities).
class TextFormularFeld : public FormularFeld {
 public:
  TextFormularFeld(const Glib::ustring& beschriftung, Gtk::InputPurpose zweck);

  Gtk::Entry& eingabe() { return eingabe_; }

 private:
  Gtk::Entry eingabe_;
};

// A drop-down with its label on the outline. Entries carry a value (their id) and a text; none
// is selected until one is chosen or set. Setting the value from the state does not report it
// back as a choice.
class AuswahlFormularFeld : public FormularFeld {
 public:
  explicit AuswahlFormularFeld(const Glib::ustring& beschriftung);

  struct Eintrag {
    std::string wert;
    std::string text;
  };
  void setEintraege(const std::vector<Eintrag>& eintraege);
  void setWert(const std::optional<std::string>& wert);
  std::optional<std::string> wert() const;

  Gtk::ComboBoxText& auswahl() { return auswahl_; }
  // The user chose an entry.
  sigc::signal<void(std::string)>& signalGewaehlt() { return gewaehlt_; }

 private:
  Gtk::ComboBoxText auswahl_;
  std::vector<Eintrag> eintraege_;
  sigc::signal<void(std::string)> gewaehlt_;
  bool setzt_ = false;
};

// Two fields side by side in columns of equal width.
Gtk::Box* formularZeile(Gtk::Widget& links, Gtk::Widget& rechts);

// The column of a form page: as wide as the page up to `maxBreite`, centred beyond it, so
// fields do not stretch across a wide window.
class FormularSpalte : public Gtk::Box {
 public:
  explicit FormularSpalte(int maxBreite = 720);

 protected:
  void get_preferred_width_vfunc(int& minimum, int& natural) const override;
  // Asked at the page's width, answered at the column's: wrapping content (the icon grid, long
  // labels) needs the height it gets at the width it is given.
  void get_preferred_height_for_width_vfunc(int width, int& minimum, int& natural) const override;
  void on_size_allocate(Gtk::Allocation& allocation) override;

 private:
  int maxBreite_;
};

}  // namespace korvella
