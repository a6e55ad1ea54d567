/*
 * Shows one button per supermarket in a row that scrolls sideways. aktualisieren() compares the
 * new chips with the last ones, rebuilds the buttons only if the ids or their order differ, and
 * then refreshes text and colour on each. chips_ and knoepfe_ run in parallel: the same index
 * means the same supermarket, which chip() relies on. A click looks up the current selection in
 * chips_ and passes the id to the callback.
 */
#include "widgets/supermarkt_leiste.hpp"

#include <algorithm>

#include <gtkmm/adjustment.h>
#include <gtkmm/label.h>

#include "widgets/farb_stil.hpp"

namespace korvella {

SupermarktLeiste::SupermarktLeiste() {
  get_style_context()->add_class("supermarkt-leiste");
  set_policy(Gtk::POLICY_AUTOMATIC, Gtk::POLICY_NEVER);
  set_size_request(-1, 50);
  set_shadow_type(Gtk::SHADOW_NONE);
  reihe_.set_valign(Gtk::ALIGN_CENTER);
  reihe_.set_margin_start(8);
  reihe_.set_margin_end(8);
  add(reihe_);
  // The strip only scrolls sideways: an ordinary mouse wheel turns it, as a touchpad's
  // sideways swipe does. At either end the wheel goes on to the page.
  signal_scroll_event().connect(
      [this](GdkEventScroll* e) {
        double schritte = 0;
        if (e->direction == GDK_SCROLL_UP) schritte = -1;
        else if (e->direction == GDK_SCROLL_DOWN) schritte = 1;
        else if (e->direction == GDK_SCROLL_SMOOTH && e->delta_x == 0) schritte = e->delta_y;
        if (schritte == 0) return false;
        auto adj = get_hadjustment();
        const double ende = adj->get_upper() - adj->get_page_size();
        const double alt = adj->get_value();
        // A step is a third of the visible width, at least 48. With 300 visible of 900, the end is
        // 600 and a notch moves 100: from 550 it stops at 600, and the next notch changes nothing
        // and is left to the page. Content that fits gives an end of 0 or less, so the strip stays
        // at 0.
        const double neu = std::clamp(alt + schritte * std::max(48.0, adj->get_page_size() / 3), 0.0,
                                      std::max(0.0, ende));
        if (neu == alt) return false;
        adj->set_value(neu);
        return true;
      },
      false);
  show_all();
}

Gtk::Button* SupermarktLeiste::chip(const std::string& id) {
  for (std::size_t i = 0; i < chips_.size(); ++i)
    if (chips_[i].id == id) return knoepfe_[i];
  return nullptr;
}

void SupermarktLeiste::aktualisieren(const std::vector<SupermarktChip>& chips) {
  if (chips == chips_ && !knoepfe_.empty()) return;
  bool gleich = chips.size() == chips_.size();
  // Buttons are reused only if each id is at its old place, since a button's click handler is tied
  // to one id.
  for (std::size_t i = 0; gleich && i < chips.size(); ++i) gleich = chips[i].id == chips_[i].id;
  if (!gleich) {
    for (Gtk::Widget* w : reihe_.get_children()) reihe_.remove(*w);
    knoepfe_.clear();
    for (const auto& c : chips) {
      auto* knopf = Gtk::make_managed<Gtk::Button>();
      knopf->set_relief(Gtk::RELIEF_NONE);
      knopf->get_style_context()->add_class("supermarkt-chip");
      auto* label = Gtk::make_managed<Gtk::Label>();
      knopf->add(*label);
      // A copy, because `c` refers into the caller's vector, which the handler may outlive.
      const std::string id = c.id;
      knopf->signal_clicked().connect([this, id] {
        // The selected chip does nothing.
        for (const auto& chip : chips_)
          if (chip.id == id && chip.ausgewaehlt) return;
        if (gewaehlt_) gewaehlt_(id);
      });
      reihe_.pack_start(*knopf, Gtk::PACK_SHRINK);
      knopf->show_all();
      knoepfe_.push_back(knopf);
    }
  }
  for (std::size_t i = 0; i < chips.size(); ++i) {
    const auto& c = chips[i];
    Gtk::Button* knopf = knoepfe_[i];
    auto* label = static_cast<Gtk::Label*>(knopf->get_child());
    label->set_text(c.name);
    knopf->get_accessible()->set_name(c.name);
    auto kontext = knopf->get_style_context();
    // A reused button may have been selected before, so both branches set the class and the style.
    if (c.ausgewaehlt) {
      kontext->add_class("ausgewaehlt");
      eigenerStil(*knopf, "background-color: " + cssFarbe(c.farbe) + "; border-color: " +
                              cssFarbe(c.farbe) + "; color: #FFFFFF;");
    } else {
      kontext->remove_class("ausgewaehlt");
      eigenerStil(*knopf, "");
    }
  }
  // Stored last, since the comparisons above need the previous chips.
  chips_ = chips;
}

}  // namespace korvella
