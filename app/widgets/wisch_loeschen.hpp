#pragma once

#include <vector>

#include <gtkmm/eventbox.h>
#include <gtkmm/gesturedrag.h>
#include <gtkmm/gesturemultipress.h>

namespace korvella {

// Holds one row or chip that can be swiped away from the end towards the start: while it is
// dragged, a red background with a white bin shows behind it; released past the threshold it
// asks to be deleted, otherwise it springs back. A press and release without a swipe is a tap.
class WischLoeschen : public Gtk::EventBox {
 public:
  // `eckenRadius` rounds the red background like the child it sits behind. A list row takes
  // `eigenesFenster`: when rows above it come or go, GTK then only moves its window instead of
  // laying out everything inside again.
  explicit WischLoeschen(double eckenRadius = 0.0, bool eigenesFenster = false);

  sigc::signal<void()>& signalLoeschen() { return loeschen_; }
  sigc::signal<void()>& signalTippen() { return tippen_; }
  // Swiped away: stays pushed out until its owner drops it.
  bool weggewischt() const { return geloescht_; }

  // A drag that starts on `widget` belongs to it (the row's drag handle), never to the swipe.
  void ausnehmen(Gtk::Widget& widget) { ausnahmen_.push_back(&widget); }

  // How far the child is moved towards the start, in pixels.
  double versatz() const { return versatz_; }
  // Past this distance a release deletes.
  double schwelle() const;

  // The swipe itself, for the gesture and for tests that cannot move a pointer.
  void wischen(double dx);
  void loslassen();

 protected:
  void on_size_allocate(Gtk::Allocation& allocation) override;
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;
  void on_unmap() override;

 private:
  bool aufAusnahme_(double x, double y);
  void zurueckfedern_();

  double radius_;
  double versatz_ = 0.0;
  bool aktiv_ = false;
  bool geloescht_ = false;
  guint tick_ = 0;
  std::vector<Gtk::Widget*> ausnahmen_;
  Glib::RefPtr<Gtk::GestureDrag> ziehen_;
  Glib::RefPtr<Gtk::GestureMultiPress> druck_;
  sigc::signal<void()> loeschen_;
  sigc::signal<void()> tippen_;
};

}  // namespace korvella
