#include "widgets/formular_feld.hpp"

#include <gtkmm/cellrenderertext.h>

#include <algorithm>

namespace korvella {

FormularFeld::FormularFeld(const Glib::ustring& beschriftung) : beschriftung_(beschriftung) {
  get_style_context()->add_class("formular-feld");
  beschriftung_.get_style_context()->add_class("formular-label");
  beschriftung_.set_halign(Gtk::ALIGN_START);
  beschriftung_.set_valign(Gtk::ALIGN_START);
  beschriftung_.set_ellipsize(Pango::ELLIPSIZE_END);
  beschriftung_.set_no_show_all(beschriftung.empty());
  add_overlay(beschriftung_);
  // The label lies on the outline; clicks on it belong to the field below.
  set_overlay_pass_through(beschriftung_, true);
  beschriftung_.set_visible(!beschriftung.empty());
}

void FormularFeld::feldSetzen(Gtk::Widget& feld) {
  add(feld);
  feld.show();
  // The label names the field for screen readers too.
  if (!beschriftung_.get_text().empty()) feld.get_accessible()->set_name(beschriftung_.get_text());
  feld.signal_focus_in_event().connect([this](GdkEventFocus*) {
    get_style_context()->add_class("fokus");
    return false;
  });
  feld.signal_focus_out_event().connect([this](GdkEventFocus*) {
    get_style_context()->remove_class("fokus");
    return false;
  });
}

TextFormularFeld::TextFormularFeld(const Glib::ustring& beschriftung, Gtk::InputPurpose zweck)
    : FormularFeld(beschriftung) {
  feldSetzen(eingabe_);
  eingabe_.set_input_purpose(zweck);
  eingabe_.set_hexpand(true);
  eingabe_.set_width_chars(4);
}

AuswahlFormularFeld::AuswahlFormularFeld(const Glib::ustring& beschriftung)
    : FormularFeld(beschriftung) {
  feldSetzen(auswahl_);
  auswahl_.set_hexpand(true);
  // A long entry (a category named with hundreds of letters) ends in "…" instead of asking for
  // its whole width, which would widen the page and the window.
  for (Gtk::CellRenderer* zelle : auswahl_.get_cells()) {
    if (auto* text = dynamic_cast<Gtk::CellRendererText*>(zelle)) text->property_ellipsize() = Pango::ELLIPSIZE_END;
  }
  auswahl_.signal_changed().connect([this] {
    if (setzt_) return;
    if (auto w = wert()) gewaehlt_.emit(*w);
  });
  // GTK's drop-down changes its value under the wheel; in a scrolling form that would change
  // the category unseen while the user only scrolls the page. The wheel scrolls the page.
  auswahl_.signal_scroll_event().connect(
      [this](GdkEventScroll* e) {
        GtkWidget* rollen = gtk_widget_get_ancestor(GTK_WIDGET(gobj()), GTK_TYPE_SCROLLED_WINDOW);
        if (rollen != nullptr) gtk_widget_event(rollen, reinterpret_cast<GdkEvent*>(e));
        return true;
      },
      false);
}

void AuswahlFormularFeld::setEintraege(const std::vector<Eintrag>& eintraege) {
  setzt_ = true;
  const auto vorher = wert();
  auswahl_.remove_all();
  for (const Eintrag& e : eintraege) auswahl_.append(e.wert, e.text);
  eintraege_ = eintraege;
  setzt_ = false;
  setWert(vorher);
}

void AuswahlFormularFeld::setWert(const std::optional<std::string>& wert) {
  if (this->wert() == wert) return;
  setzt_ = true;
  auto it = std::find_if(eintraege_.begin(), eintraege_.end(),
                         [&](const Eintrag& e) { return wert && e.wert == *wert; });
  auswahl_.set_active(it == eintraege_.end() ? -1 : static_cast<int>(it - eintraege_.begin()));
  setzt_ = false;
}

std::optional<std::string> AuswahlFormularFeld::wert() const {
  const int i = auswahl_.get_active_row_number();
  if (i < 0 || i >= static_cast<int>(eintraege_.size())) return std::nullopt;
  return eintraege_[static_cast<std::size_t>(i)].wert;
}

Gtk::Box* formularZeile(Gtk::Widget& links, Gtk::Widget& rechts) {
  auto* zeile = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 16);
  zeile->set_homogeneous(true);
  zeile->pack_start(links, Gtk::PACK_EXPAND_WIDGET);
  zeile->pack_start(rechts, Gtk::PACK_EXPAND_WIDGET);
  return zeile;
}

FormularSpalte::FormularSpalte(int maxBreite)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 20), maxBreite_(maxBreite) {
  get_style_context()->add_class("formular-spalte");
}

void FormularSpalte::get_preferred_width_vfunc(int& minimum, int& natural) const {
  Gtk::Box::get_preferred_width_vfunc(minimum, natural);
  natural = std::max(minimum, std::min(natural, maxBreite_));
}

void FormularSpalte::get_preferred_height_for_width_vfunc(int width, int& minimum, int& natural) const {
  Gtk::Box::get_preferred_height_for_width_vfunc(std::min(width, maxBreite_), minimum, natural);
}

void FormularSpalte::on_size_allocate(Gtk::Allocation& allocation) {
  Gtk::Allocation innen = allocation;
  if (innen.get_width() > maxBreite_) {
    innen.set_x(allocation.get_x() + (allocation.get_width() - maxBreite_) / 2);
    innen.set_width(maxBreite_);
  }
  Gtk::Box::on_size_allocate(innen);
  // The box keeps the whole width as its own, so the space beside the column takes clicks
  // and scroll events like the page.
  set_allocation(allocation);
}

}  // namespace korvella
