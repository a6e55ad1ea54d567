#include "widgets/modal.hpp"

#include <algorithm>
#include <cmath>

#include <gdk/gdkkeysyms.h>
#include <gdkmm/frameclock.h>
#include <glibmm/main.h>
#include <gtkmm/settings.h>
#include <gtkmm/window.h>

namespace korvella {

namespace {

constexpr gint64 kDauer = 200000;  // microseconds

bool animationenAn() {
  auto einstellungen = Gtk::Settings::get_default();
  return einstellungen && einstellungen->property_gtk_enable_animations().get_value();
}

double scrimDeckkraft(ModalArt art) { return art == ModalArt::vollbild ? 0.54 : 0.32; }

}  // namespace

Modal::Modal(ModalArt art, Gtk::Widget& inhalt) : art_(art), inhalt_(inhalt) {
  get_style_context()->add_class("modal");
  set_visible_window(false);
  set_above_child(false);
  set_can_focus(true);
  set_halign(Gtk::ALIGN_FILL);
  set_valign(Gtk::ALIGN_FILL);
  add_events(Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK | Gdk::KEY_PRESS_MASK);
  add(inhalt_);
  inhalt_.show();
}

Gtk::Allocation Modal::inhaltsPlatz_(const Gtk::Allocation& ganz) const {
  const int b = ganz.get_width();
  const int h = ganz.get_height();
  Gtk::Allocation p;
  int minB = 0;
  int natB = 0;
  inhalt_.get_preferred_width(minB, natB);
  int minH = 0;
  int natH = 0;
  switch (art_) {
    case ModalArt::dialog: {
      const int breite = std::max(minB, std::clamp(natB, 280, std::max(280, std::min(560, b - 48))));
      inhalt_.get_preferred_height_for_width(breite, minH, natH);
      const int hoehe = std::max(minH, std::min(natH, h - 48));
      p = Gtk::Allocation(ganz.get_x() + (b - breite) / 2, ganz.get_y() + (h - hoehe) / 2, breite,
                          hoehe);
      break;
    }
    case ModalArt::blatt: {
      const int breite = std::max(minB, std::min(b, 640));
      inhalt_.get_preferred_height_for_width(breite, minH, natH);
      const int hoehe = std::max(minH, std::min(natH, h - 72));
      const int versteckt = static_cast<int>(std::lround((1.0 - sichtbar_) * hoehe));
      p = Gtk::Allocation(ganz.get_x() + (b - breite) / 2, ganz.get_y() + h - hoehe + versteckt,
                          breite, hoehe);
      break;
    }
    case ModalArt::vollbild:
      p = Gtk::Allocation(ganz.get_x() + 16, ganz.get_y() + 16, std::max(1, b - 32),
                          std::max(1, h - 32));
      break;
  }
  return p;
}

void Modal::on_size_allocate(Gtk::Allocation& allocation) {
  Gtk::EventBox::on_size_allocate(allocation);
  platz_ = inhaltsPlatz_(allocation);
  inhalt_.size_allocate(platz_);
  set_clip(allocation);
}

bool Modal::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  const double b = get_allocated_width();
  const double h = get_allocated_height();
  cr->rectangle(0, 0, b, h);
  cr->clip();
  cr->set_source_rgba(0, 0, 0, scrimDeckkraft(art_) * sichtbar_);
  cr->paint();
  if (art_ == ModalArt::blatt) {
    // The sheet slides, so only the dialog fades with the scrim.
    return Gtk::EventBox::on_draw(cr);
  }
  cr->push_group();
  Gtk::EventBox::on_draw(cr);
  cr->pop_group_to_source();
  cr->paint_with_alpha(sichtbar_);
  return true;
}

bool Modal::ausserhalb_(double x, double y) const {
  // Event coordinates are relative to this widget's allocation.
  const Gtk::Allocation ganz = get_allocation();
  const double px = x + ganz.get_x();
  const double py = y + ganz.get_y();
  return px < platz_.get_x() || py < platz_.get_y() || px >= platz_.get_x() + platz_.get_width() ||
         py >= platz_.get_y() + platz_.get_height();
}

bool Modal::on_button_press_event(GdkEventButton* event) {
  druckAussen_ = event->button == 1 && ausserhalb_(event->x, event->y);
  return true;
}

bool Modal::on_button_release_event(GdkEventButton* event) {
  const bool tippen = druckAussen_ && event->button == 1 && ausserhalb_(event->x, event->y);
  druckAussen_ = false;
  if (tippen) abbrechen_.emit();
  return true;
}

bool Modal::on_key_press_event(GdkEventKey* event) {
  if (event->keyval == GDK_KEY_Escape) {
    abbrechen_.emit();
    return true;
  }
  return Gtk::EventBox::on_key_press_event(event);
}

void Modal::on_unmap() {
  if (tick_ != 0) remove_tick_callback(tick_);
  tick_ = 0;
  Gtk::EventBox::on_unmap();
}

void Modal::animieren_(double ziel, std::function<void()> danach) {
  if (tick_ != 0) remove_tick_callback(tick_);
  tick_ = 0;
  ziel_ = ziel;
  danach_ = std::move(danach);
  if (!animationenAn() || !get_mapped()) {
    sichtbar_ = ziel_;
    queue_resize();
    if (auto f = std::exchange(danach_, nullptr)) f();
    return;
  }
  start_ = sichtbar_;
  startZeit_ = 0;
  tick_ = add_tick_callback([this](const Glib::RefPtr<Gdk::FrameClock>& uhr) {
    const gint64 jetzt = uhr->get_frame_time();
    if (startZeit_ == 0) startZeit_ = jetzt;
    const double t = std::min(1.0, static_cast<double>(jetzt - startZeit_) / kDauer);
    // Material's standard decelerate curve, close enough.
    const double e = 1.0 - std::pow(1.0 - t, 3);
    sichtbar_ = start_ + (ziel_ - start_) * e;
    if (art_ == ModalArt::blatt) queue_resize();
    queue_draw();
    if (t < 1.0) return true;
    tick_ = 0;
    if (auto f = std::exchange(danach_, nullptr)) f();
    return false;
  });
}

void Modal::einblenden() { animieren_(1.0, nullptr); }

void Modal::ausblenden(std::function<void()> danach) { animieren_(0.0, std::move(danach)); }

// ---- Layer ------------------------------------------------------------------------------------

ModalEbene::~ModalEbene() = default;

Modal& ModalEbene::oeffnen(ModalArt art, Gtk::Widget& inhalt, std::function<void()> abbrechen) {
  alle_.push_back(std::make_unique<Modal>(art, inhalt));
  Modal* modal = alle_.back().get();
  offen_.push_back(modal);
  modal->signalAbbrechen().connect([abbrechen = std::move(abbrechen)] {
    if (abbrechen) abbrechen();
  });
  host_.add_overlay(*modal);
  modal->show();
  modal->einblenden();
  // Keyboard focus moves into the surface: to its first focusable widget, else to the surface.
  inhalt.child_focus(Gtk::DIR_TAB_FORWARD);
  auto* fenster = dynamic_cast<Gtk::Window*>(host_.get_toplevel());
  Gtk::Widget* fokus = fenster ? fenster->get_focus() : nullptr;
  if (fokus == nullptr || !fokus->is_ancestor(*modal)) modal->grab_focus();
  return *modal;
}

void ModalEbene::alleAbbrechen() {
  beendet_ = true;
  const std::vector<Modal*> offen = offen_;
  for (Modal* m : offen) m->signalAbbrechen().emit();
  offen_.clear();
}

void ModalEbene::schliessen(Modal& modal) {
  if (beendet_) return;
  auto it = std::find(offen_.begin(), offen_.end(), &modal);
  if (it == offen_.end()) return;
  offen_.erase(it);
  Modal* m = &modal;
  // Out of the focus chain at once; removed when it has faded.
  m->set_sensitive(false);
  std::weak_ptr<char> lebt = lebt_;
  m->ausblenden([this, m, lebt] {
    if (lebt.expired()) return;
    static_cast<Gtk::Container&>(host_).remove(*m);
    Glib::signal_idle().connect_once([this, m, lebt] {
      if (lebt.expired()) return;
      std::erase_if(alle_, [m](const auto& p) { return p.get() == m; });
    });
  });
  if (Modal* darunter = oben()) darunter->grab_focus();
}

// ---- Dialog card ------------------------------------------------------------------------------

DialogKarte::DialogKarte(const Glib::ustring& titel)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 16),
      kopf_(Gtk::ORIENTATION_HORIZONTAL, 12),
      titel_(titel),
      inhalt_(Gtk::ORIENTATION_VERTICAL, 8),
      aktionen_(Gtk::ORIENTATION_HORIZONTAL, 8) {
  get_style_context()->add_class("dialog-karte");
  titel_.get_style_context()->add_class("dialog-titel");
  titel_.set_xalign(0);
  titel_.set_line_wrap(true);
  kopf_.pack_start(titel_, Gtk::PACK_EXPAND_WIDGET);
  pack_start(kopf_, Gtk::PACK_SHRINK);
  pack_start(inhalt_, Gtk::PACK_EXPAND_WIDGET);
  aktionen_.set_halign(Gtk::ALIGN_END);
  aktionen_.get_style_context()->add_class("dialog-aktionen");
  pack_end(aktionen_, Gtk::PACK_SHRINK);
  show_all();
}

Gtk::Button& DialogKarte::aktion(const Glib::ustring& text, bool rot) {
  auto* knopf = Gtk::make_managed<Gtk::Button>(text);
  knopf->get_style_context()->add_class("text-knopf");
  if (rot) knopf->get_style_context()->add_class("rot");
  aktionen_.pack_start(*knopf, Gtk::PACK_SHRINK);
  knopf->show();
  return *knopf;
}

}  // namespace korvella
