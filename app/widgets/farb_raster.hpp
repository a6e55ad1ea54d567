#pragma once

#include <string>
#include <vector>

#include <gtkmm/drawingarea.h>
#include <gtkmm/scrolledwindow.h>

namespace korvella {

// The supermarket colours as a scrolling grid: 16 square cells per row, 2 apart, in a 340 × 340
// box with a light grey border. The chosen colour's cell has a white border and a soft shadow.
// Tapping a cell chooses its colour.
class FarbRaster : public Gtk::ScrolledWindow {
 public:
  explicit FarbRaster(std::vector<std::string> farben);

  void setGewaehlt(const std::string& farbe);
  const std::string& gewaehlt() const { return gewaehlt_; }
  const std::vector<std::string>& farben() const { return farben_; }
  // Chooses the colour of cell `index` as a tap does (tests tap through here).
  void tippen(std::size_t index);
  sigc::signal<void(std::string)>& signalGewaehlt() { return signal_; }

  static constexpr int kSpalten = 16;
  static constexpr int kAbstand = 2;

 private:
  class Flaeche : public Gtk::DrawingArea {
   public:
    explicit Flaeche(FarbRaster& raster);

   protected:
    bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;
    bool on_button_press_event(GdkEventButton* event) override;
    void on_size_allocate(Gtk::Allocation& a) override;

   private:
    double zelle_() const;
    FarbRaster& raster_;
  };

  std::vector<std::string> farben_;
  std::string gewaehlt_;
  Flaeche flaeche_{*this};
  sigc::signal<void(std::string)> signal_;
};

}  // namespace korvella
