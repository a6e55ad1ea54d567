#include "zustand.hpp"

namespace korvella::screenshots {

namespace {
std::vector<Zustand>& tabelle() {
  static std::vector<Zustand> t;
  return t;
}
}  // namespace

Registrierung::Registrierung(Zustand zustand) { tabelle().push_back(std::move(zustand)); }

const std::vector<Zustand>& alleZustaende() { return tabelle(); }

}  // namespace korvella::screenshots
