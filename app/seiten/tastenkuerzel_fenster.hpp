#pragma once

#include <string>

namespace Gtk {
class Widget;
class Window;
}  // namespace Gtk

namespace korvella {

// GTK's window of keyboard shortcuts, listing the program's in `sprache`, modal over the
// window `ueber` sits in. One at a time per window: while it is open, a second call returns it.
// It closes with Escape or its close button and is destroyed then.
Gtk::Window& zeigeTastenkuerzel(Gtk::Widget& ueber, const std::string& sprache);

// The open one over the window `ueber` sits in, or null.
Gtk::Window* offeneTastenkuerzel(Gtk::Widget& ueber);

}  // namespace korvella
