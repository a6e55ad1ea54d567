/*
 * Shows a text for sharing as a modal card: on top a QR code of it, below the text itself,
 * read-only and with a button to copy it. If no code can be made, a notice takes its place and the
 * rest works the same. The function only builds the card and connects its buttons; the returned
 * task carries the answer once the dialog ends.
 */
#include "seiten/teilen_dialog.hpp"

#include <algorithm>
#include <memory>

#include <gtkmm/clipboard.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/textview.h>

#include "logik/liste_teilen.hpp"
#include "logik/ui_uebersetzer.hpp"
#include "widgets/dialoge.hpp"
#include "widgets/modal.hpp"

namespace korvella {

namespace {

// The code in black on white with the quiet zone of four modules the standard asks for,
// whatever the theme: cameras read dark on light.
class QrBild : public Gtk::DrawingArea {
 public:
  static constexpr int kRand = 4;
  explicit QrBild(QrCode code) : code_(std::move(code)) {
    const int module = code_.breite + 2 * kRand;
    // Whole pixels per module, aiming at 280 in all. A code 25 wide makes 33 modules with the
    // margin, 280 / 33 gives 8, so 264 pixels; one 177 wide makes 185, the division gives 1, and
    // the lower bound of 2 raises it to 370 pixels.
    pixel_ = std::clamp(280 / module, 2, 8);
    set_size_request(module * pixel_, module * pixel_);
    set_halign(Gtk::ALIGN_CENTER);
    set_name("teilen-qr");
  }
  const QrCode& code() const { return code_; }

 protected:
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override {
    const int module = code_.breite + 2 * kRand;
    // The widget may be given more room than it asked for, so the white square is centred in it.
    const double x0 = (get_allocated_width() - module * pixel_) / 2.0;
    const double y0 = (get_allocated_height() - module * pixel_) / 2.0;
    cr->set_source_rgb(1, 1, 1);
    cr->rectangle(x0, y0, module * pixel_, module * pixel_);
    cr->fill();
    cr->set_source_rgb(0, 0, 0);
    // The dark modules are gathered into one path and filled together after the loops. Module (0,
    // 0) lies kRand modules in from the edge of the white square.
    for (int y = 0; y < code_.breite; ++y)
      for (int x = 0; x < code_.breite; ++x)
        if (code_.punkt(x, y))
          cr->rectangle(x0 + (x + kRand) * pixel_, y0 + (y + kRand) * pixel_, pixel_, pixel_);
    cr->fill();
    return true;
  }

 private:
  QrCode code_;
  int pixel_ = 4;
};

}  // namespace

Aufgabe<bool> zeigeTeilenDialog(ModalEbene& ebene, const std::string& text) {
  auto* karte = dialogKarte(UiUebersetzer::text("liste_teilen"));
  karte->set_name("teilen-dialog");
  karte->get_style_context()->add_class("teilen-dialog");

  if (auto code = qrCode(text)) {
    karte->inhalt().pack_start(*Gtk::make_managed<QrBild>(std::move(*code)), Gtk::PACK_SHRINK);
    auto* hinweis = dialogText(UiUebersetzer::text("teilen_qr_hinweis"), "dialog-text");
    hinweis->set_name("teilen-hinweis");
    hinweis->set_xalign(0.5);
    karte->inhalt().pack_start(*hinweis, Gtk::PACK_SHRINK);
  } else {
    auto* zuLang = dialogText(UiUebersetzer::text("teilen_zu_lang"), "dialog-text");
    zuLang->set_name("teilen-zu-lang");
    karte->inhalt().pack_start(*zuLang, Gtk::PACK_SHRINK);
  }

  auto* ansicht = Gtk::make_managed<Gtk::TextView>();
  ansicht->set_name("teilen-text");
  ansicht->set_editable(false);
  ansicht->set_cursor_visible(false);
  ansicht->set_monospace(true);
  ansicht->set_wrap_mode(Gtk::WRAP_WORD_CHAR);
  ansicht->get_buffer()->set_text(text);
  ansicht->get_style_context()->add_class("teilen-text");
  ansicht->get_accessible()->set_name(UiUebersetzer::text("liste_teilen"));
  auto* rolle = Gtk::make_managed<Gtk::ScrolledWindow>();
  // Without sideways scrolling the text has to wrap. The height follows the text from 120 up to
  // 200 pixels, and beyond that it scrolls.
  rolle->set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
  rolle->set_min_content_height(120);
  rolle->set_max_content_height(200);
  rolle->set_propagate_natural_height(true);
  rolle->set_shadow_type(Gtk::SHADOW_IN);
  rolle->add(*ansicht);
  karte->inhalt().pack_start(*rolle, Gtk::PACK_SHRINK);
  auto* kopiert = dialogText(UiUebersetzer::text("teilen_kopiert"), "dialog-text");
  kopiert->set_name("teilen-kopiert");
  // Must come before the show_all below, which would otherwise reveal the notice before anything
  // was copied.
  kopiert->set_no_show_all(true);
  karte->inhalt().pack_start(*kopiert, Gtk::PACK_SHRINK);
  karte->inhalt().show_all();

  auto offen = std::make_shared<OffenerDialog<bool>>(false);
  // The button's handler holds the dialog only weakly, so it does not keep it alive; a click after
  // its end does nothing.
  std::weak_ptr<OffenerDialog<bool>> schwach = offen;
  Gtk::Button& kopieren = karte->aktion(UiUebersetzer::text("teilen_kopieren"));
  kopieren.set_name("teilen-kopieren");
  // Takes its own copy of the text, as the reference parameter may be gone by the time of the
  // click.
  kopieren.signal_clicked().connect([text, kopiert] {
    Gtk::Clipboard::get()->set_text(text);
    kopiert->show();
  });
  Gtk::Button& schliessen = karte->aktion(UiUebersetzer::text("schliessen"));
  schliessen.set_name("teilen-schliessen");
  schliessen.signal_clicked().connect([schwach] {
    if (auto o = schwach.lock()) o->antworten(true);
  });
  return OffenerDialog<bool>::zeigen(offen, ebene, *karte);
}

}  // namespace korvella
