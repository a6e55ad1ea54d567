#pragma once

// The services that the native plugins offer to the application library. The library finds
// them by the plugin's registered name and never links a plugin, so tests put fakes in their
// place with pluginSetzen().

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtk/gtk.h>

#include "korvella_engine/plugin_registry.h"

namespace korvella::engine {

class PluginDienst {
 public:
  virtual ~PluginDienst();
};

// One entry of a file chooser's type list: files ending in one of `endungen` ("csv", without
// the dot, any case) or of one of `mimeTypen` ("image/*").
struct DateiFilter {
  std::string name;
  std::vector<std::string> endungen;
  std::vector<std::string> mimeTypen;

  // The pictures the photo picker offers.
  static DateiFilter bilder();
};

class DateiAuswahl : public PluginDienst {
 public:
  static constexpr const char* kName = "korvella_datei_auswahl";
  // The chosen path, or nothing when the user cancelled.
  using Antwort = std::function<void(std::optional<std::string>)>;

  ~DateiAuswahl() override;
  // A save dialog proposing `vorschlag` as file name; an existing file is only replaced after
  // the user confirmed it.
  virtual void speichern(GtkWindow* eltern, const std::string& titel, const std::string& vorschlag,
                         const DateiFilter& filter, Antwort antwort) = 0;
  // An open dialog for one existing file of one of the filters.
  virtual void oeffnen(GtkWindow* eltern, const std::string& titel,
                       const std::vector<DateiFilter>& filter, Antwort antwort) = 0;
};

// Only these are ever handed to another application: http and https addresses, and mailto with
// one address and at most a subject and a body; nothing with a control character in it.
bool adresseErlaubt(std::string_view adresse);

class UrlStarter : public PluginDienst {
 public:
  static constexpr const char* kName = "korvella_url_starter";

  ~UrlStarter() override;
  // An allowed address for which the desktop has an application.
  virtual bool kannStarten(const std::string& adresse) = 0;
  // Opens it in that application; false when it was not allowed or could not be opened.
  virtual bool starten(GtkWindow* eltern, const std::string& adresse) = 0;
};

class Drucken : public PluginDienst {
 public:
  static constexpr const char* kName = "korvella_drucken";

  ~Drucken() override;
  // Prints plain text through the desktop's print dialog.
  virtual void druckeText(GtkWindow* eltern, const std::string& titel, const std::string& text) = 0;

  // Pages the application lays out and draws itself, in points.
  struct Seiten {
    std::string titel;
    // Lays the pages out for the printable area and gives their number; called again when the
    // user changes the paper or orientation.
    std::function<int(double breite, double hoehe)> aufteilen;
    // Draws page `seite` (from 0) with the printable area's top left corner at the origin.
    std::function<void(cairo_t* cr, int seite)> zeichnen;
  };
  // The desktop's print dialog, with a preview and printing to a PDF file.
  virtual void druckeSeiten(GtkWindow* eltern, Seiten seiten) = 0;
};

// A plugin's registration entry calls this with the registrar it was given.
void registrieren(KorvellaPluginRegistrar* registrar, std::shared_ptr<PluginDienst> dienst);

// The process's table of services by plugin name (one view per process).
void pluginSetzen(const std::string& name, std::shared_ptr<PluginDienst> dienst);
std::shared_ptr<PluginDienst> pluginSuchen(const std::string& name);
void pluginsLeeren();

// The service of type T (DateiAuswahl, UrlStarter, Drucken), or null when none is registered.
template <typename T>
std::shared_ptr<T> plugin() {
  return std::dynamic_pointer_cast<T>(pluginSuchen(T::kName));
}

}  // namespace korvella::engine
