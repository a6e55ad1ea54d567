#include "widgets/kurznachricht.hpp"

#include <glibmm/main.h>

namespace korvella {

Kurznachrichten::Kurznachrichten() : karte_(Gtk::ORIENTATION_HORIZONTAL, 0) {
  get_style_context()->add_class("kurznachrichten");
  set_halign(Gtk::ALIGN_CENTER);
  set_valign(Gtk::ALIGN_END);
  set_transition_type(Gtk::REVEALER_TRANSITION_TYPE_SLIDE_UP);
  set_transition_duration(250);
  set_reveal_child(false);

  karte_.get_style_context()->add_class("kurznachricht");
  text_.set_xalign(0);
  text_.set_line_wrap(true);
  text_.set_max_width_chars(60);
  text_.set_name("kurznachricht-text");
  karte_.pack_start(text_, Gtk::PACK_EXPAND_WIDGET);
  add(karte_);
  karte_.show_all();
  // Hidden while there is nothing to say, so it takes no clicks from the page below.
  set_no_show_all(true);
  hide();

  property_child_revealed().signal_changed().connect([this] {
    if (!get_child_revealed() && !get_reveal_child()) {
      hide();
      zeigt_ = false;
      naechste_();
    }
  });
}

Kurznachrichten::~Kurznachrichten() { uhr_.disconnect(); }

void Kurznachrichten::zeigen(const std::string& text, std::chrono::milliseconds dauer) {
  warteschlange_.push_back({text, dauer});
  if (!zeigt_) naechste_();
}

Glib::ustring Kurznachrichten::aktuellerText() const {
  return zeigt_ ? text_.get_text() : Glib::ustring();
}

void Kurznachrichten::naechste_() {
  if (warteschlange_.empty()) return;
  auto n = std::move(warteschlange_.front());
  warteschlange_.pop_front();
  zeigt_ = true;
  text_.set_text(n.text);
  show();
  set_reveal_child(true);
  uhr_ = Glib::signal_timeout().connect(
      [this] {
        ende_();
        return false;
      },
      static_cast<unsigned>(n.dauer.count()));
}

void Kurznachrichten::ende_() {
  set_reveal_child(false);
  // Without animations the revealer is closed at once and says so before this returns;
  // otherwise child-revealed follows when it has slid out.
  if (!get_child_revealed() && zeigt_) {
    hide();
    zeigt_ = false;
    naechste_();
  }
}

}  // namespace korvella
