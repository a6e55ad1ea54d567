#pragma once

#include <cstddef>
#include <vector>

#include <gtkmm/eventbox.h>
#include <gtkmm/listbox.h>

namespace korvella {

// A list whose rows are reordered by dragging their handle. A drop reports the old position
// and the gap it landed in, counted with the dragged row still in place (0 = before the first
// row, size() = after the last); the owner moves its data and rebuilds the rows.
class SortierListe : public Gtk::ListBox {
 public:
  SortierListe();

  // Appends `inhalt` (managed) as a row; `griff` inside it starts the drag.
  Gtk::ListBoxRow& anhaengen(Gtk::Widget& inhalt, Gtk::EventBox& griff);
  // Removes every row.
  void leeren();
  std::size_t anzahl() const { return zeilen_.size(); }

  sigc::signal<void(std::size_t alt, std::size_t neu)>& signalVerschoben() { return verschoben_; }

  // What a drop does (also the way tests drop): row `alt` into gap `luecke`. A drop where the
  // row already is reports nothing.
  void ablegen(std::size_t alt, std::size_t luecke);

 private:
  std::size_t lueckeBei_(int y);
  void markieren_(int luecke);

  std::vector<Gtk::ListBoxRow*> zeilen_;
  Gtk::ListBoxRow* markiert_ = nullptr;
  sigc::signal<void(std::size_t, std::size_t)> verschoben_;
};

// A drag handle: the "drag_indicator" icon in a box with its own window, as a drag source needs.
Gtk::EventBox& ziehGriff();

}  // namespace korvella
