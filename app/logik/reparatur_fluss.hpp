#pragma once

#include <functional>
#include <optional>
#include <string>

#include "logik/listen_kontext.hpp"

namespace korvella {

// A damaged stored list: the one the load stopped at, or another supermarket's that the user
// switched to. The page shows it instead of the list until the user goes on with it empty
// (a copy of the damaged text is kept first) or, for another supermarket's, goes back.
class ReparaturFluss {
 public:
  // `laden` loads every list as the start does; false when it stopped at a damaged one.
  ReparaturFluss(ListenKontext& k, std::function<bool()> laden) : k_(k), laden_(std::move(laden)) {}
  ReparaturFluss(const ReparaturFluss&) = delete;
  ReparaturFluss& operator=(const ReparaturFluss&) = delete;

  // Switches the shown supermarket. A damaged target list is not switched to; it is offered
  // for repair (zuReparieren()).
  void wechseln(const std::string& id);
  // The user's choice: the damaged list becomes empty, then the load is finished or the
  // supermarket it belongs to is shown.
  Sicherung fortfahren();
  // Back from another supermarket's damaged list, nothing changed.
  void verlassen();
  const std::optional<BeschaedigteListe>& zuReparieren() const {
    return k_.bestand.beschaedigteListe() ? k_.bestand.beschaedigteListe() : reparatur_;
  }

 private:
  ListenKontext& k_;
  std::function<bool()> laden_;
  std::optional<BeschaedigteListe> reparatur_;
  std::string reparaturId_;
};

}  // namespace korvella
