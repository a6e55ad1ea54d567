#include "widgets/textbereich_feld.hpp"

#include <algorithm>

namespace korvella {

void UmbruchTextansicht::get_preferred_width_vfunc(int& minimum, int& natural) const {
  // GTK's text view asks for the width of its widest laid-out line, and keeps asking for it
  // once it has been given that much; with wrapping on, a few characters are enough.
  Gtk::TextView::get_preferred_width_vfunc(minimum, natural);
  const int schmal = get_left_margin() + get_right_margin() + 48;
  minimum = std::min(minimum, schmal);
  natural = minimum;
}

TextbereichFormularFeld::TextbereichFormularFeld(const Glib::ustring& beschriftung,
                                                 const Glib::ustring& hinweis, int zeilen)
    : FormularFeld(beschriftung) {
  get_style_context()->add_class("textbereich-feld");
  eingabe_.set_wrap_mode(Gtk::WRAP_WORD_CHAR);
  eingabe_.set_accepts_tab(false);
  eingabe_.set_hexpand(true);
  eingabe_.set_input_hints(Gtk::INPUT_HINT_SPELLCHECK);
  eingabe_.set_left_margin(14);
  eingabe_.set_right_margin(14);
  eingabe_.set_top_margin(12);
  eingabe_.set_bottom_margin(12);
  // Room for the visible lines at the theme's 16 px text.
  eingabe_.set_size_request(-1, zeilen * 22 + 24);
  innen_.add(eingabe_);
  hinweis_.set_text(hinweis);
  hinweis_.get_style_context()->add_class("textbereich-hinweis");
  // The hint fills the text's room and wraps inside it, cut with "…" after the visible lines.
  hinweis_.set_halign(Gtk::ALIGN_FILL);
  hinweis_.set_valign(Gtk::ALIGN_FILL);
  hinweis_.set_xalign(0);
  hinweis_.set_yalign(0);
  hinweis_.set_line_wrap(true);
  hinweis_.set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
  hinweis_.set_lines(zeilen);
  hinweis_.set_ellipsize(Pango::ELLIPSIZE_END);
  hinweis_.set_width_chars(1);
  hinweis_.set_no_show_all(true);
  hinweis_.set_visible(!hinweis.empty());
  innen_.add_overlay(hinweis_);
  innen_.set_overlay_pass_through(hinweis_, true);
  rahmen_.set_shadow_type(Gtk::SHADOW_IN);
  rahmen_.add(innen_);
  rahmen_.show_all();
  feldSetzen(rahmen_);
  if (!beschriftung.empty()) eingabe_.get_accessible()->set_name(beschriftung);
  eingabe_.signal_focus_in_event().connect([this](GdkEventFocus*) {
    get_style_context()->add_class("fokus");
    return false;
  });
  eingabe_.signal_focus_out_event().connect([this](GdkEventFocus*) {
    get_style_context()->remove_class("fokus");
    return false;
  });
  eingabe_.get_buffer()->signal_changed().connect([this] {
    const std::string t = text();
    hinweis_.set_visible(t.empty() && !hinweis_.get_text().empty());
    if (!setzt_) geaendert_.emit(t);
  });
}

std::string TextbereichFormularFeld::text() const {
  return eingabe_.get_buffer()->get_text().raw();
}

void TextbereichFormularFeld::setText(const std::string& text) {
  if (this->text() == text) return;
  setzt_ = true;
  eingabe_.get_buffer()->set_text(text);
  setzt_ = false;
}

}  // namespace korvella
