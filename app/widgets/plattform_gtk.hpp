#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "korvella_engine/dienste.hpp"
#include "logik/aufgabe.hpp"
#include "logik/oberflaeche.hpp"

namespace korvella {

class PraeferenzSpeicher;

// The desktop behind the states' Plattform. Files and addresses go through the native plugins,
// found by name in the engine's registry, so tests put fakes there; the wake lock goes through
// the application (and the screen saver's D-Bus service where no session manager answers).
class PlattformGtk : public Plattform {
 public:
  // `speicher`: the run's store, where the update check finds its server.
  explicit PlattformGtk(const PraeferenzSpeicher& speicher);
  ~PlattformGtk() override;
  PlattformGtk(const PlattformGtk&) = delete;
  PlattformGtk& operator=(const PlattformGtk&) = delete;

  void setWakelock(bool an) override;
  // Asks the server configured under "update_url" (nobody when none is) and offers a newer
  // version over the program's top page.
  void updatePruefungStarten() override;
  // What starting the update check does; set by the update dialog, which sits above this layer.
  static void setUpdatePruefung(std::function<void(const PraeferenzSpeicher&)> pruefung);

  // A save dialog proposing `vorschlag`; the chosen path, or nothing when the user cancelled
  // or no file chooser is registered.
  static Aufgabe<std::optional<std::filesystem::path>> dateiSpeichern(std::string titel,
                                                                      std::string vorschlag,
                                                                      engine::DateiFilter filter);
  // An open dialog for one file of one of the filters.
  static Aufgabe<std::optional<std::filesystem::path>> dateiOeffnen(
      std::string titel, std::vector<engine::DateiFilter> filter);
  // The photo picker: one picture file.
  static Aufgabe<std::optional<std::filesystem::path>> bildAuswaehlen(std::string titel);

  // Web and mail addresses only; false when it is not allowed or nothing can open it.
  static bool kannUrlStarten(const std::string& adresse);
  static bool urlStarten(const std::string& adresse);

 private:
  struct Wachhalten;
  const PraeferenzSpeicher& speicher_;
  std::shared_ptr<Wachhalten> wach_;
};

}  // namespace korvella
