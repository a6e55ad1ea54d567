#pragma once

// A scripted screen for the update check: records the dialogs it was asked for and the
// addresses it opened, and answers every dialog with `jetztAktualisieren`.

#include <string>
#include <vector>

#include "logik/update_pruefung.hpp"

namespace korvella::test {

class FakeUpdateOberflaeche : public UpdateOberflaeche {
 public:
  bool istAngezeigt() const override { return angezeigt; }
  Aufgabe<bool> _showUpdateDialog(UpdateDialog d) override {
    dialoge.push_back(std::move(d));
    return Aufgabe<bool>::fertigMit(jetztAktualisieren);
  }
  bool urlStarten(const std::string& adresse) override {
    geoeffnet.push_back(adresse);
    return true;
  }

  bool angezeigt = true;
  bool jetztAktualisieren = false;
  std::vector<UpdateDialog> dialoge;
  std::vector<std::string> geoeffnet;
};

}  // namespace korvella::test
