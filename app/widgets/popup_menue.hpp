#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/menubutton.h>
#include <gtkmm/popover.h>
#include <gtkmm/scrolledwindow.h>

namespace korvella {

// One line of a pop-up menu.
struct MenueZeile {
  bool trenner = false;
  std::string wert;
  std::string text;
  // Material icon name before the text; empty for none.
  std::string icon;
  // A check mark after the text (the current filter).
  bool haken = false;
  bool rot = false;
  bool aktiv = true;

  bool operator==(const MenueZeile&) const = default;
};

// An app-bar button that opens a Material menu: lines with an icon, the text, an optional check
// mark, separators, red lines for destructive actions. Choosing a line closes the menu first,
// then calls back with its value. A menu taller than the room the window leaves it scrolls.
class PopupMenue : public Gtk::MenuButton {
 public:
  PopupMenue(char32_t icon, const std::string& tooltip);

  // Rebuilds the lines only when they differ.
  void setZeilen(const std::vector<MenueZeile>& zeilen);
  void setGewaehlt(std::function<void(const std::string& wert)> f) { gewaehlt_ = std::move(f); }

  // The line's button for a value, for tests; null when it is not shown.
  Gtk::Button* zeile(const std::string& wert);
  Gtk::Popover& popover() { return popover_; }
  Gtk::ScrolledWindow& rolle() { return rolle_; }

 private:
  // A pop-over cannot leave its window: the lines get what is left above or below the button.
  void hoeheBegrenzen_();
  // Takes the window's focus off the menu's lines; `ganz`: off whatever has it.
  void fokusFreigeben_(bool ganz);

  Gtk::Popover popover_;
  Gtk::ScrolledWindow rolle_;
  Gtk::Box spalte_{Gtk::ORIENTATION_VERTICAL, 0};
  std::vector<MenueZeile> zeilen_;
  std::vector<std::pair<std::string, Gtk::Button*>> knoepfe_;
  std::function<void(const std::string&)> gewaehlt_;
  bool ohneSchliessenWeg_ = false;
};

}  // namespace korvella
