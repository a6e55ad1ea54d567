#pragma once

#include <string>

namespace Gtk {
class Widget;
class Window;
}  // namespace Gtk

namespace korvella {

// GTK's window of keyboard shortcuts, listing the program's in `sprache`, modal over the
// window `ueber` sits in. One per window: a second call shows the same one again. Escape or
// its close button hide it.
Gtk::Window& zeigeTastenkuerzel(Gtk::Widget& ueber, const std::string& sprache);

// The shown one over the window `ueber` sits in, or null.
Gtk::Window* offeneTastenkuerzel(Gtk::Widget& ueber);

}  // namespace korvella
