#pragma once

// What the benchmarks of the list screen share: the clock, a platform that does nothing, the
// thirteen standard categories and the stored text of a list.

#include <chrono>
#include <string>
#include <vector>

#include "logik/oberflaeche.hpp"
#include "models/json_fehler.hpp"

namespace korvella::bench {

using Uhr = std::chrono::steady_clock;

inline double sekunden(Uhr::time_point von, Uhr::time_point bis) {
  return std::chrono::duration<double>(bis - von).count();
}

class OhnePlattform : public Plattform {
 public:
  void setWakelock(bool) override {}
  void updatePruefungStarten() override {}
};

const char* const kKategorien[] = {"Obst & Gemuese", "Milchprodukte", "Fleisch & Fisch",
                                   "Metzgerei",      "Backwaren",     "Getraenke",
                                   "Snacks",         "Tiefkuehl",     "Konserven",
                                   "Suessigkeiten",  "Haushalt",      "Kosmetik & Pflege",
                                   "Sonstiges"};

template <typename T>
std::string alsText(const std::vector<T>& liste) {
  Json a = Json::array();
  for (const auto& x : liste) a.push_back(x.toJson());
  return a.dump();
}

}  // namespace korvella::bench
