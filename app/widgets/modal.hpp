#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/eventbox.h>
#include <gtkmm/label.h>
#include <gtkmm/overlay.h>
#include <gtkmm/scrolledwindow.h>

namespace korvella {

// How a modal surface sits over the page.
enum class ModalArt {
  dialog,    // centred card, 280 to 560 wide
  blatt,     // bottom sheet: rises from the bottom edge
  vollbild,  // the whole page less a small margin, over a dark scrim
};

// A modal surface over a page: the scrim, which fades in, and the content placed by its kind.
// Tapping the scrim or pressing Escape asks to cancel; the owner decides and closes. The
// keyboard stays inside: Tab and the arrow keys go round the surface's own widgets, Enter
// confirms (see bestaetigen()). Content taller than the window scrolls; a dialog card keeps
// its title and buttons in view.
// Drawn inside the window (not a window of its own), so corners stay round without a
// compositor and screenshots and the accessibility tree see it like the page.
class Modal : public Gtk::EventBox {
 public:
  Modal(ModalArt art, Gtk::Widget& inhalt);

  ModalArt art() const { return art_; }
  Gtk::Widget& inhalt() { return inhalt_; }
  sigc::signal<void()>& signalAbbrechen() { return abbrechen_; }

  // Where the keyboard starts: the main choice. Without one the first text field, else the
  // card's confirming button (the last of two or more), else the first widget that takes focus.
  void setStartFokus(Gtk::Widget& widget);
  void fokusSetzen();
  // What Enter does when the focused widget does not use it (and in a text field): the card's
  // confirming button.
  void bestaetigen();

  // 0 = hidden, 1 = shown; animated unless the desktop turned animations off.
  void einblenden();
  void ausblenden(std::function<void()> danach);

 protected:
  void on_size_allocate(Gtk::Allocation& allocation) override;
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;
  bool on_button_press_event(GdkEventButton* event) override;
  bool on_button_release_event(GdkEventButton* event) override;
  bool on_key_press_event(GdkEventKey* event) override;
  bool on_focus(Gtk::DirectionType richtung) override;
  void on_unmap() override;

 private:
  Gtk::Allocation inhaltsPlatz_(const Gtk::Allocation& ganz) const;
  bool ausserhalb_(double x, double y) const;
  bool aufScrim_(GdkEventButton* event);
  void animieren_(double ziel, std::function<void()> danach);

  ModalArt art_;
  Gtk::Widget& inhalt_;
  // Holds content that is not a dialog card, so that it scrolls in a short window.
  std::unique_ptr<Gtk::ScrolledWindow> rolle_;
  Gtk::Widget* startFokus_ = nullptr;
  sigc::signal<void()> abbrechen_;
  double sichtbar_ = 0.0;
  double start_ = 0.0;
  double ziel_ = 0.0;
  gint64 startZeit_ = 0;
  guint tick_ = 0;
  std::function<void()> danach_;
  bool druckAussen_ = false;
  Gtk::Allocation platz_;
};

// The modal surfaces of one page, top one last. The page keeps keyboard focus inside the top one.
class ModalEbene {
 public:
  explicit ModalEbene(Gtk::Overlay& host) : host_(host) {}
  ModalEbene(const ModalEbene&) = delete;
  ModalEbene& operator=(const ModalEbene&) = delete;
  ~ModalEbene();

  // Shows `inhalt` (a managed widget, owned from now on). `abbrechen` runs on a scrim tap or
  // Escape; it normally closes the surface. While it is open, everything below it (the page
  // and lower surfaces) is insensitive, so neither the keyboard nor an accessibility client
  // reaches it; closing gives the focus back to where it was.
  Modal& oeffnen(ModalArt art, Gtk::Widget& inhalt, std::function<void()> abbrechen);
  // Fades out, then removes it. Safe to call twice.
  void schliessen(Modal& modal);
  // The page goes: every open surface gets its cancel at once (a dialog answers its cancel
  // value), and nothing animates any more.
  void alleAbbrechen();

  Modal* oben() const { return offen_.empty() ? nullptr : offen_.back(); }
  const std::vector<Modal*>& offen() const { return offen_; }

 private:
  Gtk::Overlay& host_;
  std::vector<Modal*> offen_;
  // Per open surface: what it made insensitive, and the focus before it opened (weak).
  struct Gesperrt {
    Modal* modal = nullptr;
    std::vector<Gtk::Widget*> widgets;
    GtkWidget* fokusVorher = nullptr;
  };
  std::vector<std::unique_ptr<Gesperrt>> gesperrt_;
  bool beendet_ = false;
  // Open and fading ones; a closed surface is deleted from an idle callback, since closing
  // usually happens inside one of its own buttons' handlers.
  std::vector<std::unique_ptr<Modal>> alle_;
  std::shared_ptr<char> lebt_ = std::make_shared<char>();
};

// A scrolled area as tall as its content at the width it is given, up to its maximum content
// height. GTK's own asks its content for the height at the content's natural width, which
// leaves wrapped texts and chip rows too little room in a narrower card.
class InhaltsRolle : public Gtk::ScrolledWindow {
 public:
  InhaltsRolle();

 protected:
  Gtk::SizeRequestMode get_request_mode_vfunc() const override;
  void get_preferred_height_for_width_vfunc(int width, int& minimum, int& natural) const override;
};

// A Material dialog's card: title, content and the actions at the bottom right.
class DialogKarte : public Gtk::Box {
 public:
  explicit DialogKarte(const Glib::ustring& titel);

  Gtk::Box& kopf() { return kopf_; }
  Gtk::Label& titel() { return titel_; }
  Gtk::Box& inhalt() { return inhalt_; }
  // A text button; `rot` for destructive actions.
  Gtk::Button& aktion(const Glib::ustring& text, bool rot = false);
  // The confirming button: the last of two or more actions; none with a single one (cancel)
  // or when the last one is destructive, which Enter must not press unasked.
  Gtk::Button* hauptAktion();
  // At least this natural width: a card whose texts change (another language) keeps its width,
  // so its buttons stay where the pointer is. The dialog still fits a narrow window.
  void setNatuerlicheBreite(int breite);

 protected:
  void get_preferred_width_vfunc(int& minimum, int& natural) const override;

 private:
  int natuerlicheBreite_ = 0;
  Gtk::Box kopf_;
  Gtk::Label titel_;
  // The content scrolls in a short window; title and actions stay in view.
  InhaltsRolle rolle_;
  Gtk::Box inhalt_;
  Gtk::Box aktionen_;
  std::vector<Gtk::Button*> aktionenListe_;
};

}  // namespace korvella
