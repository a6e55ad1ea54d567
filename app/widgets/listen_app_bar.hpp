#pragma once

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>

#include "logik/listen_ansicht.hpp"
#include "widgets/popup_menue.hpp"

namespace korvella {

// The shopping list's app bar in the page colour, without title. Its actions, left to right:
// the language flag (or the supermarket's name), the wake lock, selection mode, search, the
// category filter and the main menu.
class ListenAppBar : public Gtk::Box {
 public:
  ListenAppBar();

  void aktualisieren(const AppBarDaten& daten);

  Gtk::Button& flagge() { return flagge_; }
  Gtk::Label& supermarktName() { return name_; }
  Gtk::Button& wach() { return wach_; }
  Gtk::Button& auswahl() { return auswahl_; }
  Gtk::Button& suchen() { return suchen_; }
  PopupMenue& filter() { return filter_; }
  PopupMenue& menue() { return menue_; }
  bool flaggeSichtbar() const { return flaggenBox_.get_visible(); }
  // The sync's small state before the actions: an icon with its meaning as tooltip, nothing to
  // press. An empty icon hides it (no sync set up).
  void syncZustandSetzen(const std::string& icon, const std::string& text);
  Gtk::Label& syncZustand() { return syncZustand_; }

 private:
  AppBarDaten daten_;
  bool erstes_ = true;
  std::string sprache_;
  Gtk::Box flaggenBox_{Gtk::ORIENTATION_HORIZONTAL, 0};
  Gtk::Button flagge_;
  Gtk::Label flaggenText_;
  Gtk::Box nameBox_{Gtk::ORIENTATION_HORIZONTAL, 0};
  Gtk::Label name_;
  Gtk::Button wach_;
  Gtk::Label wachIcon_;
  Gtk::Button auswahl_;
  Gtk::Label auswahlIcon_;
  Gtk::Button suchen_;
  PopupMenue filter_;
  PopupMenue menue_;
  Gtk::Label syncZustand_;
};

}  // namespace korvella
