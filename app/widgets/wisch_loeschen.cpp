/*
 * Turns sideways drags on a child widget into a delete request and plain releases into taps. The
 * drag gesture decides first whether a movement is a swipe, then feeds wischen and finally
 * loslassen, which either emits the delete signal or starts the spring back. They all share one
 * offset: each change queues an allocation, which shifts the child, and a draw, which fills the
 * space behind it.
 */
#include "widgets/wisch_loeschen.hpp"
#include "widgets/zeichnen.hpp"

#include <algorithm>
#include <cmath>

#include <gdkmm/frameclock.h>
#include <gtkmm/settings.h>
#include <pangomm/layout.h>

#include "utils/material_icons.hpp"

namespace korvella {

namespace {

// Material red 500, as the swipe background of Material lists.
constexpr double kRot[] = {0xF4 / 255.0, 0x43 / 255.0, 0x36 / 255.0};
// Before this many pixels a drag is not yet a swipe (a tap may wobble).
constexpr double kStart = 12.0;

}  // namespace

WischLoeschen::WischLoeschen(double eckenRadius, bool eigenesFenster) : radius_(eckenRadius) {
  get_style_context()->add_class("wisch-loeschen");
  set_visible_window(eigenesFenster);
  set_above_child(false);
  add_events(Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK | Gdk::BUTTON_MOTION_MASK |
             Gdk::TOUCH_MASK);

  // Capture: the swipe sees a drag before the buttons inside, and takes it over only once it
  // is clearly sideways towards the start, so taps and vertical scrolling stay theirs.
  ziehen_ = Gtk::GestureDrag::create(*this);
  ziehen_->set_propagation_phase(Gtk::PHASE_CAPTURE);
  ziehen_->signal_drag_begin().connect([this](double x, double y) {
    aktiv_ = false;
    // A row already swiped away takes no further drags, and one that starts on an excepted widget
    // is left to that widget.
    if (geloescht_ || aufAusnahme_(x, y)) ziehen_->set_state(Gtk::EVENT_SEQUENCE_DENIED);
  });
  ziehen_->signal_drag_update().connect([this](double dx, double dy) {
    if (!aktiv_) {
      // Clearly vertical movement gives the drag up for good, so a later sideways turn of the same
      // drag cannot become a swipe.
      if (std::abs(dy) > kStart && std::abs(dy) > std::abs(dx)) {
        ziehen_->set_state(Gtk::EVENT_SEQUENCE_DENIED);
        return;
      }
      // Still undecided: wait for the next update. With dx = -20 and dy = 10 the swipe starts, as
      // 20 is at least 15; with dy = 15 it would need 22.5 and keeps waiting.
      if (dx > -kStart || std::abs(dx) < std::abs(dy) * 1.5) return;
      aktiv_ = true;
      ziehen_->set_state(Gtk::EVENT_SEQUENCE_CLAIMED);
    }
    wischen(dx);
  });
  ziehen_->signal_drag_end().connect([this](double, double) {
    if (aktiv_) loslassen();
    aktiv_ = false;
  });

  druck_ = Gtk::GestureMultiPress::create(*this);
  druck_->set_propagation_phase(Gtk::PHASE_BUBBLE);
  druck_->set_button(GDK_BUTTON_PRIMARY);
  druck_->signal_released().connect([this](int, double x, double y) {
    // The offset must be exactly zero, so a release while the row is still springing back does not
    // count as a tap.
    if (!aktiv_ && versatz_ == 0.0 && !aufAusnahme_(x, y)) tippen_.emit();
  });
}

double WischLoeschen::schwelle() const {
  // A child 300 pixels wide deletes from 120 pixels on; from a width of 400 the limit stays at
  // 160.
  return std::min(0.4 * get_allocated_width(), 160.0);
}

bool WischLoeschen::aufAusnahme_(double x, double y) {
  for (Gtk::Widget* w : ausnahmen_) {
    int ax = 0;
    int ay = 0;
    // Hidden exceptions are skipped; for the others the point is converted to their own
    // coordinates and tested against their size.
    if (!w->get_mapped() ||
        !translate_coordinates(*w, static_cast<int>(x), static_cast<int>(y), ax, ay))
      continue;
    if (ax >= 0 && ay >= 0 && ax < w->get_allocated_width() && ay < w->get_allocated_height())
      return true;
  }
  return false;
}

void WischLoeschen::wischen(double dx) {
  if (geloescht_) return;
  // A spring back still running would overwrite the offset on its next frame, so the new drag
  // stops it first.
  if (tick_ != 0) remove_tick_callback(tick_);
  tick_ = 0;
  // Dragging towards the end gives 0, so the child never moves that way, nor further out than its
  // full width.
  versatz_ = std::clamp(-dx, 0.0, static_cast<double>(get_allocated_width()));
  queue_allocate();
  queue_draw();
}

void WischLoeschen::loslassen() {
  if (geloescht_) return;
  if (versatz_ >= schwelle()) {
    // Stays pushed out until the list drops the row; asking twice would delete twice.
    geloescht_ = true;
    versatz_ = get_allocated_width();
    queue_allocate();
    queue_draw();
    loeschen_.emit();
    return;
  }
  zurueckfedern_();
}

void WischLoeschen::zurueckfedern_() {
  auto einstellungen = Gtk::Settings::get_default();
  // Without a mapped widget or with animations switched off, the child jumps back at once.
  if (!get_mapped() || !einstellungen || !einstellungen->property_gtk_enable_animations()) {
    versatz_ = 0;
    queue_allocate();
    queue_draw();
    return;
  }
  const double von = versatz_;
  const gint64 start = get_frame_clock() ? get_frame_clock()->get_frame_time() : 0;
  tick_ = add_tick_callback([this, von, start](const Glib::RefPtr<Gdk::FrameClock>& uhr) {
    // Frame times are in microseconds, so the way back takes 200 ms. It slows towards the end:
    // from 80 pixels, half the time leaves 80 * 0.125 = 10.
    const double t = std::min(1.0, (uhr->get_frame_time() - start) / 200000.0);
    versatz_ = von * std::pow(1.0 - t, 3);
    queue_allocate();
    queue_draw();
    if (t < 1.0) return true;
    versatz_ = 0;
    // Returning false removes the callback, so its id is cleared here to keep wischen and on_unmap
    // from removing it again.
    tick_ = 0;
    return false;
  });
}

void WischLoeschen::on_unmap() {
  if (tick_ != 0) remove_tick_callback(tick_);
  tick_ = 0;
  if (!geloescht_) versatz_ = 0;
  Gtk::EventBox::on_unmap();
}

void WischLoeschen::on_size_allocate(Gtk::Allocation& allocation) {
  Gtk::EventBox::on_size_allocate(allocation);
  if (Gtk::Widget* kind = get_child(); kind != nullptr && kind->get_visible()) {
    // With a window of its own the child is placed in that window's coordinates.
    Gtk::Allocation verschoben = allocation;
    if (get_visible_window()) {
      verschoben.set_x(0);
      verschoben.set_y(0);
    }
    verschoben.set_x(verschoben.get_x() - static_cast<int>(std::lround(versatz_)));
    kind->size_allocate(verschoben);
  }
  // The clip stays at the widget's own area although the child may be placed partly outside it.
  set_clip(allocation);
}

bool WischLoeschen::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  const double b = get_allocated_width();
  const double h = get_allocated_height();
  cr->save();
  cr->rectangle(0, 0, b, h);
  cr->clip();
  if (versatz_ > 0.5) {
    abgerundetesRechteck(cr, 0, 0, b, h, radius_);
    cr->set_source_rgb(kRot[0], kRot[1], kRot[2]);
    cr->fill();
    auto layout = create_pango_layout(materialIconText(materialIcon("delete")));
    Pango::FontDescription schrift("Material Icons");
    schrift.set_absolute_size(24 * PANGO_SCALE);
    layout->set_font_description(schrift);
    int lb = 0;
    int lh = 0;
    layout->get_pixel_size(lb, lh);
    cr->set_source_rgb(1, 1, 1);
    cr->move_to(b - 16 - lb, (h - lh) / 2);
    layout->show_in_cairo_context(cr);
  }
  // The child is drawn last, over the red, which therefore shows only where the child has moved
  // away.
  Gtk::EventBox::on_draw(cr);
  cr->restore();
  return true;
}

}  // namespace korvella
