#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/scrolledwindow.h>

#include "logik/listen_ansicht.hpp"

namespace korvella {

// The supermarket strip: a horizontally scrolling row, 50 high, of one choice chip per
// supermarket. The selected chip is filled with its supermarket's colour and has white text;
// choosing another calls back with its id.
class SupermarktLeiste : public Gtk::ScrolledWindow {
 public:
  SupermarktLeiste();

  void aktualisieren(const std::vector<SupermarktChip>& chips);
  void setGewaehlt(std::function<void(const std::string& id)> f) { gewaehlt_ = std::move(f); }

  // The chip of a supermarket, for tests; null when there is none.
  Gtk::Button* chip(const std::string& id);

 private:
  Gtk::Box reihe_{Gtk::ORIENTATION_HORIZONTAL, 8};
  std::vector<SupermarktChip> chips_;
  std::vector<Gtk::Button*> knoepfe_;
  std::function<void(const std::string&)> gewaehlt_;
};

}  // namespace korvella
