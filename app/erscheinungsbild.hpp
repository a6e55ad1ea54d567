#pragma once

#include <optional>
#include <string>

#include <gio/gio.h>
#include <gtkmm/cssprovider.h>
#include <sigc++/connection.h>

#include "logik/erscheinungsbild_wahl.hpp"

namespace korvella {

class AppEinstellungen;

// Light or dark look for the whole process, by the setting "Erscheinungsbild" and the desktop's
// dark style (settings portal, else GNOME's color-scheme key, and a dark GTK_THEME). Dark puts
// theme-dunkel.css above theme.css, which turns every named colour of theme.css dark, and asks
// GTK's own theme for its dark variant; both follow every change while the window is open.
class Erscheinungsbild {
 public:
  // `dunkelDatei`: theme-dunkel.css. A missing or broken file is reported on stderr and leaves
  // the light look.
  Erscheinungsbild(AppEinstellungen& einstellungen, const std::string& dunkelDatei);
  ~Erscheinungsbild();
  Erscheinungsbild(const Erscheinungsbild&) = delete;
  Erscheinungsbild& operator=(const Erscheinungsbild&) = delete;

  bool dunkel() const { return dunkel_; }
  const erscheinungsbild::Desktop& desktop() const { return desktop_; }

 private:
  void anwenden_();
  void gnomeLesen_();
  void portalFragen_();
  static void gnomeGeaendert_(GSettings*, const char*, gpointer selbst);
  static void portalGeaendert_(GDBusConnection*, const char*, const char*, const char*,
                               const char*, GVariant* parameter, gpointer selbst);

  AppEinstellungen& einstellungen_;
  Glib::RefPtr<Gtk::CssProvider> dunkelStil_;
  erscheinungsbild::Desktop desktop_;
  bool dunkel_ = false;
  bool angewendet_ = false;
  sigc::connection verbindung_;
  GSettings* gnome_ = nullptr;
  GDBusConnection* bus_ = nullptr;
  guint portalSignal_ = 0;
};

}  // namespace korvella
