#pragma once

#include <gtkmm/drawingarea.h>

namespace korvella {

// Material's indeterminate circular progress indicator: an arc in the primary colour (the
// CSS colour of .fortschrittskreis) that turns and grows and shrinks while it is shown.
class Fortschrittskreis : public Gtk::DrawingArea {
 public:
  explicit Fortschrittskreis(int durchmesser = 48);

 protected:
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;
  void on_map() override;
  void on_unmap() override;

 private:
  int durchmesser_;
  guint tick_ = 0;
};

}  // namespace korvella
