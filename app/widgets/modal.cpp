#include "widgets/modal.hpp"

#include "widgets/kurznachricht.hpp"

#include <algorithm>
#include <cmath>

#include <gdk/gdkkeysyms.h>
#include <gdkmm/frameclock.h>
#include <glibmm/main.h>
#include <gtkmm/settings.h>
#include <gtkmm/entry.h>
#include <gtkmm/viewport.h>
#include <gtkmm/window.h>

namespace korvella {

namespace {

constexpr gint64 kDauer = 200000;  // microseconds

bool animationenAn() {
  auto einstellungen = Gtk::Settings::get_default();
  return einstellungen && einstellungen->property_gtk_enable_animations().get_value();
}

double scrimDeckkraft(ModalArt art) { return art == ModalArt::vollbild ? 0.54 : 0.32; }

// The first widget of type T below `w` that can be used, depth first in packing order.
template <typename T>
T* ersterVon(Gtk::Widget& w) {
  if (auto* t = dynamic_cast<T*>(&w); t && t->get_visible() && t->is_sensitive()) return t;
  if (auto* c = dynamic_cast<Gtk::Container*>(&w)) {
    for (Gtk::Widget* k : c->get_children())
      if (T* t = ersterVon<T>(*k)) return t;
  }
  return nullptr;
}

template <typename T>
void alleVon(Gtk::Widget& w, std::vector<T*>& aus) {
  if (auto* t = dynamic_cast<T*>(&w)) aus.push_back(t);
  if (auto* c = dynamic_cast<Gtk::Container*>(&w))
    for (Gtk::Widget* k : c->get_children()) alleVon(*k, aus);
}

// Forgets where the focus was inside `w`, so that the next move starts at one of its ends.
void fokusketteVergessen(Gtk::Widget& w) {
  for (auto* c = dynamic_cast<Gtk::Container*>(&w); c != nullptr;) {
    Gtk::Widget* kind = c->get_focus_child();
    gtk_container_set_focus_child(c->gobj(), nullptr);
    c = kind ? dynamic_cast<Gtk::Container*>(kind) : nullptr;
  }
}

}  // namespace

Modal::Modal(ModalArt art, Gtk::Widget& inhalt) : art_(art), inhalt_(inhalt) {
  get_style_context()->add_class("modal");
  set_visible_window(false);
  set_above_child(false);
  // The surface itself never takes the focus: a focused full-window panel would swallow Tab.
  set_can_focus(false);
  set_halign(Gtk::ALIGN_FILL);
  set_valign(Gtk::ALIGN_FILL);
  add_events(Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK | Gdk::KEY_PRESS_MASK);
  std::vector<Gtk::ScrolledWindow*> scroller;
  alleVon(inhalt_, scroller);
  if (art_ != ModalArt::vollbild && dynamic_cast<DialogKarte*>(&inhalt_) == nullptr &&
      scroller.empty()) {
    // A sheet or a plain dialog scrolls as a whole in a short window; one that brings its own
    // scroller keeps its buttons in view itself.
    rolle_ = std::make_unique<Gtk::ScrolledWindow>();
    rolle_->get_style_context()->add_class("modal-rolle");
    rolle_->set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
    rolle_->set_propagate_natural_height(true);
    rolle_->set_propagate_natural_width(true);
    rolle_->set_shadow_type(Gtk::SHADOW_NONE);
    rolle_->add(inhalt_);
    add(*rolle_);
    rolle_->show();
  } else {
    add(inhalt_);
  }
  inhalt_.show();
}

void Modal::setStartFokus(Gtk::Widget& widget) {
  startFokus_ = &widget;
  if (get_parent() != nullptr) fokusSetzen();
}

void Modal::fokusSetzen() {
  Gtk::Widget* ziel = startFokus_;
  if (ziel == nullptr) ziel = ersterVon<Gtk::Entry>(inhalt_);
  if (ziel == nullptr) {
    if (auto* karte = dynamic_cast<DialogKarte*>(&inhalt_)) ziel = karte->hauptAktion();
  }
  if (ziel == nullptr && dynamic_cast<DialogKarte*>(&inhalt_) != nullptr) {
    // A card whose last action destroys starts on its safe choice, so a hasty Enter keeps.
    std::vector<Gtk::Button*> knoepfe;
    alleVon(inhalt_, knoepfe);
    bool zerstoerend = false;
    Gtk::Button* sicher = nullptr;
    for (Gtk::Button* k : knoepfe) {
      if (!k->get_style_context()->has_class("text-knopf")) continue;
      if (k->get_style_context()->has_class("rot")) zerstoerend = true;
      else if (sicher == nullptr) sicher = k;
    }
    if (zerstoerend) ziel = sicher;
  }
  if (ziel != nullptr && ziel->is_sensitive() && ziel->get_can_focus()) {
    ziel->grab_focus();
    return;
  }
  fokusketteVergessen(*this);
  inhalt_.child_focus(Gtk::DIR_TAB_FORWARD);
}

void Modal::bestaetigen() {
  auto* karte = dynamic_cast<DialogKarte*>(&inhalt_);
  if (karte == nullptr) return;
  if (Gtk::Button* haupt = karte->hauptAktion()) {
    if (haupt->is_sensitive()) haupt->clicked();
    return;
  }
  // No main action to press (a destructive one is never pressed by Enter alone): Enter
  // presses the focused button, as everywhere on the desktop.
  auto* fenster = dynamic_cast<Gtk::Window*>(get_toplevel());
  Gtk::Widget* fokus = fenster != nullptr ? fenster->get_focus() : nullptr;
  if (auto* knopf = dynamic_cast<Gtk::Button*>(fokus);
      knopf != nullptr && knopf->is_ancestor(*this) && knopf->is_sensitive()) {
    knopf->clicked();
  }
}

bool Modal::on_focus(Gtk::DirectionType richtung) {
  if (Gtk::EventBox::on_focus(richtung)) return true;
  // Past the last widget (or before the first): round again instead of onto the page.
  fokusketteVergessen(*this);
  return Gtk::EventBox::on_focus(richtung);
}

Gtk::Allocation Modal::inhaltsPlatz_(const Gtk::Allocation& ganz) const {
  const int b = ganz.get_width();
  const int h = ganz.get_height();
  Gtk::Widget& kind = rolle_ ? static_cast<Gtk::Widget&>(*rolle_) : inhalt_;
  Gtk::Allocation p;
  int minB = 0;
  int natB = 0;
  kind.get_preferred_width(minB, natB);
  int minH = 0;
  int natH = 0;
  switch (art_) {
    case ModalArt::dialog: {
      const int breite = std::max(minB, std::clamp(natB, 280, std::max(280, std::min(560, b - 48))));
      kind.get_preferred_height_for_width(breite, minH, natH);
      const int hoehe = std::max(minH, std::min(natH, h - 48));
      p = Gtk::Allocation(ganz.get_x() + (b - breite) / 2, ganz.get_y() + (h - hoehe) / 2, breite,
                          hoehe);
      break;
    }
    case ModalArt::blatt: {
      const int breite = std::max(minB, std::min(b, 640));
      kind.get_preferred_height_for_width(breite, minH, natH);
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
  if (rolle_) rolle_->size_allocate(platz_);
  else inhalt_.size_allocate(platz_);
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

// Only an event on the scrim itself counts: one that bubbles up from a button of the card (a
// double click's second press, which buttons leave alone) carries the button's coordinates.
bool Modal::aufScrim_(GdkEventButton* event) {
  return event->button == 1 &&
         gtk_get_event_widget(reinterpret_cast<GdkEvent*>(event)) == GTK_WIDGET(gobj()) &&
         ausserhalb_(event->x, event->y);
}

bool Modal::on_button_press_event(GdkEventButton* event) {
  druckAussen_ = event->type == GDK_BUTTON_PRESS && aufScrim_(event);
  return true;
}

bool Modal::on_button_release_event(GdkEventButton* event) {
  const bool tippen = druckAussen_ && aufScrim_(event);
  druckAussen_ = false;
  if (tippen) abbrechen_.emit();
  return true;
}

bool Modal::on_key_press_event(GdkEventKey* event) {
  if (event->keyval == GDK_KEY_Escape) {
    abbrechen_.emit();
    return true;
  }
  // Reached only when the focused widget did not use the key.
  if (event->keyval == GDK_KEY_Return || event->keyval == GDK_KEY_KP_Enter ||
      event->keyval == GDK_KEY_ISO_Enter) {
    bestaetigen();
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

ModalEbene::~ModalEbene() {
  for (auto& g : gesperrt_) {
    if (g->fokusVorher != nullptr)
      g_object_remove_weak_pointer(G_OBJECT(g->fokusVorher),
                                   reinterpret_cast<gpointer*>(&g->fokusVorher));
  }
}

Modal& ModalEbene::oeffnen(ModalArt art, Gtk::Widget& inhalt, std::function<void()> abbrechen) {
  alle_.push_back(std::make_unique<Modal>(art, inhalt));
  Modal* modal = alle_.back().get();
  offen_.push_back(modal);
  modal->signalAbbrechen().connect([abbrechen = std::move(abbrechen)] {
    if (abbrechen) abbrechen();
  });
  // Everything below goes out of reach of keyboard and accessibility clients.
  auto sperre = std::make_unique<Gesperrt>();
  sperre->modal = modal;
  if (auto* fenster = dynamic_cast<Gtk::Window*>(host_.get_toplevel())) {
    if (Gtk::Widget* fokus = fenster->get_focus()) {
      sperre->fokusVorher = GTK_WIDGET(fokus->gobj());
      g_object_add_weak_pointer(G_OBJECT(sperre->fokusVorher),
                                reinterpret_cast<gpointer*>(&sperre->fokusVorher));
    }
  }
  for (Gtk::Widget* w : host_.get_children()) {
    if (w->get_sensitive()) {
      w->set_sensitive(false);
      sperre->widgets.push_back(w);
    }
  }
  gesperrt_.push_back(std::move(sperre));
  host_.add_overlay(*modal);
  // Short messages stay on top: one given while a dialog or sheet is open must be seen.
  for (Gtk::Widget* kind : host_.get_children())
    if (auto* nachrichten = dynamic_cast<Kurznachrichten*>(kind))
      host_.reorder_overlay(*nachrichten, -1);
  modal->show();
  modal->einblenden();
  // Enter in a text field of the surface confirms, as in a dialog window.
  std::vector<Gtk::Entry*> felder;
  alleVon(inhalt, felder);
  for (Gtk::Entry* feld : felder) feld->signal_activate().connect([modal] { modal->bestaetigen(); });
  modal->fokusSetzen();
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
  // The layer below becomes usable again, and the focus goes back where it was.
  auto it2 = std::find_if(gesperrt_.begin(), gesperrt_.end(),
                          [m](const auto& g) { return g->modal == m; });
  if (it2 != gesperrt_.end()) {
    std::unique_ptr<Gesperrt> g = std::move(*it2);
    gesperrt_.erase(it2);
    // Only what is still on the page: a message may have gone meanwhile.
    const std::vector<Gtk::Widget*> noch = host_.get_children();
    for (Gtk::Widget* w : g->widgets)
      if (w != m && std::find(noch.begin(), noch.end(), w) != noch.end()) w->set_sensitive(true);
    if (g->fokusVorher != nullptr) {
      g_object_remove_weak_pointer(G_OBJECT(g->fokusVorher),
                                   reinterpret_cast<gpointer*>(&g->fokusVorher));
      if (gtk_widget_is_sensitive(g->fokusVorher) && gtk_widget_get_mapped(g->fokusVorher))
        gtk_widget_grab_focus(g->fokusVorher);
      else if (Modal* darunter = oben())
        darunter->fokusSetzen();
    } else if (Modal* darunter = oben()) {
      darunter->fokusSetzen();
    }
  }
}

// ---- Dialog card ------------------------------------------------------------------------------

InhaltsRolle::InhaltsRolle() {
  set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
  set_propagate_natural_height(true);
}

Gtk::SizeRequestMode InhaltsRolle::get_request_mode_vfunc() const {
  return Gtk::SIZE_REQUEST_HEIGHT_FOR_WIDTH;
}

void InhaltsRolle::get_preferred_height_for_width_vfunc(int width, int& minimum, int& natural) const {
  Gtk::ScrolledWindow::get_preferred_height_vfunc(minimum, natural);
  const Gtk::Widget* kind = get_child();
  if (kind == nullptr || !kind->get_visible()) return;
  int kindMin = 0;
  int kindNat = 0;
  kind->get_preferred_height_for_width(width, kindMin, kindNat);
  natural = std::max(minimum, kindNat);
  const int hoechstens = get_max_content_height();
  if (hoechstens >= 0) natural = std::max(minimum, std::min(natural, hoechstens));
}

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
  rolle_.set_propagate_natural_width(true);
  rolle_.set_shadow_type(Gtk::SHADOW_NONE);
  rolle_.get_style_context()->add_class("dialog-rolle");
  rolle_.add(inhalt_);
  // Tab brings the focused widget into view.
  inhalt_.set_focus_vadjustment(rolle_.get_vadjustment());
  // The viewport would otherwise paint its own background over the card's.
  if (auto* vp = dynamic_cast<Gtk::Viewport*>(rolle_.get_child())) vp->set_shadow_type(Gtk::SHADOW_NONE);
  pack_start(rolle_, Gtk::PACK_EXPAND_WIDGET);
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
  aktionenListe_.push_back(knopf);
  return *knopf;
}

void DialogKarte::setNatuerlicheBreite(int breite) {
  natuerlicheBreite_ = breite;
  queue_resize();
}

void DialogKarte::get_preferred_width_vfunc(int& minimum, int& natural) const {
  Gtk::Box::get_preferred_width_vfunc(minimum, natural);
  natural = std::max({natural, minimum, natuerlicheBreite_});
}

Gtk::Button* DialogKarte::hauptAktion() {
  if (aktionenListe_.size() < 2) return nullptr;
  Gtk::Button* letzte = aktionenListe_.back();
  return letzte->get_style_context()->has_class("rot") ? nullptr : letzte;
}

}  // namespace korvella
