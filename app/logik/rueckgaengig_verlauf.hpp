#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "logik/lebenszeichen.hpp"
#include "logik/listen_kontext.hpp"
#include "logik/rueckgaengig.hpp"

namespace korvella {

// Taking back a deletion, reset or move of the shopping list. A flow takes a snapshot before
// its change (merken) and offers it after (anbieten); the message's "Rückgängig" action puts
// back exactly what was there, unless the lists changed since.
class RueckgaengigVerlauf {
 public:
  explicit RueckgaengigVerlauf(ListenKontext& k) : k_(k), leben_(k.oberflaeche) {}
  RueckgaengigVerlauf(const RueckgaengigVerlauf&) = delete;
  RueckgaengigVerlauf& operator=(const RueckgaengigVerlauf&) = delete;

  // Before a change: the lists and the stored text of `keys` as they are.
  RueckgaengigStand merken(const std::vector<std::string>& keys) const;
  // After it: its message with the "Rückgängig" action.
  void anbieten(RueckgaengigStand stand, const std::string& text,
                std::chrono::milliseconds dauer = ListenKontext::kNachrichtDauer);
  bool kann() const;
  // Puts back the lists in memory and every stored list the change wrote or removed. False
  // when there is nothing (any more) to take back.
  bool machen();

 private:
  ListenKontext& k_;
  std::optional<RueckgaengigStand> stand_;
  unsigned long nummer_ = 0;
  Lebenslinie leben_;
};

}  // namespace korvella
