#include "widgets/fortschrittskreis.hpp"

#include <cmath>

#include <gdkmm/frameclock.h>

namespace korvella {

namespace {
constexpr double kStrich = 4.0;
// One turn of the whole figure, and one grow-and-shrink of the arc, in microseconds.
constexpr double kDrehung = 1568000.0;
constexpr double kAtmen = 1333000.0;
}  // namespace

Fortschrittskreis::Fortschrittskreis(int durchmesser) : durchmesser_(durchmesser) {
  set_size_request(durchmesser_, durchmesser_);
  get_style_context()->add_class("fortschrittskreis");
  set_name("fortschrittskreis");
}

void Fortschrittskreis::on_map() {
  Gtk::DrawingArea::on_map();
  // Only animates while it can be seen.
  tick_ = add_tick_callback([this](const Glib::RefPtr<Gdk::FrameClock>&) {
    queue_draw();
    return true;
  });
}

void Fortschrittskreis::on_unmap() {
  if (tick_ != 0) remove_tick_callback(tick_);
  tick_ = 0;
  Gtk::DrawingArea::on_unmap();
}

bool Fortschrittskreis::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  const double breite = get_allocated_width();
  const double hoehe = get_allocated_height();
  const double radius = (std::min(breite, hoehe) - kStrich) / 2.0;
  auto clock = get_frame_clock();
  const double t = clock ? static_cast<double>(clock->get_frame_time()) : 0.0;

  // The arc's length swings between a tenth and three quarters of the circle.
  const double phase = std::fmod(t, kAtmen) / kAtmen;
  const double laenge = 0.1 + 0.65 * (0.5 - 0.5 * std::cos(phase * 2.0 * M_PI));
  const double anfang = std::fmod(t, kDrehung) / kDrehung * 2.0 * M_PI + phase * 2.0 * M_PI;

  const Gdk::RGBA farbe = get_style_context()->get_color(get_state_flags());
  cr->set_source_rgba(farbe.get_red(), farbe.get_green(), farbe.get_blue(), farbe.get_alpha());
  cr->set_line_width(kStrich);
  cr->set_line_cap(Cairo::LINE_CAP_ROUND);
  cr->arc(breite / 2.0, hoehe / 2.0, radius, anfang, anfang + laenge * 2.0 * M_PI);
  cr->stroke();
  return true;
}

}  // namespace korvella
