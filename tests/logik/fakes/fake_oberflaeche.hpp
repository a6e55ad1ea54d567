#pragma once

#include <string>
#include <vector>

#include "logik/oberflaeche.hpp"

namespace korvella::test {

// Records what a state asked of its screen.
class FakeOberflaeche : public Oberflaeche {
 public:
  void neuZeichnen() override { ++neuGezeichnet; }
  bool istAngezeigt() const override { return angezeigt; }

  int neuGezeichnet = 0;
  bool angezeigt = true;
};

// Records the platform calls in order ("wakelock an", "wakelock aus", "update").
class FakePlattform : public Plattform {
 public:
  void setWakelock(bool an) override { aufrufe.push_back(an ? "wakelock an" : "wakelock aus"); }
  void updatePruefungStarten() override { aufrufe.push_back("update"); }

  std::vector<std::string> aufrufe;
};

}  // namespace korvella::test
