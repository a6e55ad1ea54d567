/*
 * Lays out a horizontal bar around one title label. The label is the box's centre widget, so it
 * stays centred even when the two sides differ in width, as far as space allows.
 */
#include "widgets/app_bar.hpp"

namespace korvella {

AppBar::AppBar(const Glib::ustring& titel) : Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 0) {
  get_style_context()->add_class("app-bar");
  titel_.get_style_context()->add_class("titel");
  titel_.set_ellipsize(Pango::ELLIPSIZE_END);
  titel_.set_text(titel);
  set_center_widget(titel_);
  titel_.show();
}

void AppBar::setTitel(const Glib::ustring& titel) { titel_.set_text(titel); }

void AppBar::vorne(Gtk::Widget& widget) {
  pack_start(widget, Gtk::PACK_SHRINK);
  widget.show();
}

void AppBar::hinten(Gtk::Widget& widget) {
  pack_end(widget, Gtk::PACK_SHRINK);
  widget.show();
}

}  // namespace korvella
