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
  aktion_.set_name("kurznachricht-aktion");
  aktion_.get_style_context()->add_class("kurznachricht-aktion");
  aktion_.set_relief(Gtk::RELIEF_NONE);
  aktion_.set_valign(Gtk::ALIGN_CENTER);
  aktion_.signal_clicked().connect([this] {
    // The action first: its end would otherwise tell the one who offered it that it is over.
    auto aktion = std::move(aktuell_.aktion);
    aktuell_.aktion = nullptr;
    uhr_.disconnect();
    if (aktion) aktion();
    ende_();
  });
  karte_.pack_end(aktion_, Gtk::PACK_SHRINK);
  add(karte_);
  karte_.show_all();
  aktion_.set_no_show_all(true);
  aktion_.hide();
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
  zeigen(text, dauer, {}, {}, {});
}

// The reply to the last action must not wait behind older ones: a new message takes the
// place of the one on screen at once, and the older one's end is reported as usual.
void Kurznachrichten::zeigen(const std::string& text, std::chrono::milliseconds dauer,
                             const std::string& aktionText, std::function<void()> aktion,
                             std::function<void()> ende) {
  std::deque<Nachricht> alte;
  alte.swap(warteschlange_);
  for (auto& n : alte)
    if (n.ende) n.ende();
  warteschlange_.push_back({text, dauer, aktionText, std::move(aktion), std::move(ende)});
  if (zeigt_) {
    uhr_.disconnect();
    aktuell_.aktion = nullptr;
    if (auto vorher = std::move(aktuell_.ende)) {
      aktuell_.ende = nullptr;
      vorher();
    }
  }
  naechste_();
}

void Kurznachrichten::schliessen() {
  if (!zeigt_) return;
  uhr_.disconnect();
  ende_();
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
  aktion_.set_label(n.aktionText);
  aktion_.set_visible(static_cast<bool>(n.aktion));
  aktuell_ = std::move(n);
  show();
  set_reveal_child(true);
  uhr_ = Glib::signal_timeout().connect(
      [this] {
        ende_();
        return false;
      },
      static_cast<unsigned>(aktuell_.dauer.count()));
}

void Kurznachrichten::ende_() {
  // The action is over with the message; whoever offered it hears so once.
  aktuell_.aktion = nullptr;
  if (auto ende = std::move(aktuell_.ende)) {
    aktuell_.ende = nullptr;
    ende();
  }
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
