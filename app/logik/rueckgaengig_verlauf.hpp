#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "logik/lebenszeichen.hpp"
#include "logik/listen_kontext.hpp"
#include "logik/rueckgaengig.hpp"

namespace korvella {

// Taking back deletions, resets and moves of the shopping list, newest first. A flow takes a
// snapshot before its change (merken) and offers it after (anbieten); the run keeps the last
// kTiefe of them. Ctrl+Z, the main menu and the change's own message put back exactly what was
// there, as long as the lists did not change in another way since: such a change would be lost,
// so it ends the chance of every change before it.
class RueckgaengigVerlauf {
 public:
  // Each entry holds a copy of the lists; twenty keep memory bounded for long lists.
  static constexpr std::size_t kTiefe = 20;

  explicit RueckgaengigVerlauf(ListenKontext& k) : k_(k), leben_(k.oberflaeche) {}
  RueckgaengigVerlauf(const RueckgaengigVerlauf&) = delete;
  RueckgaengigVerlauf& operator=(const RueckgaengigVerlauf&) = delete;

  // Before a change: the lists and the stored text of `keys` as they are.
  RueckgaengigStand merken(const std::vector<std::string>& keys) const;
  // After it: kept, and its message with the "Rückgängig" action, which takes back this change
  // only while it is the newest.
  void anbieten(RueckgaengigStand stand, const std::string& text,
                std::chrono::milliseconds dauer = ListenKontext::kNachrichtDauer);
  // The newest change can be taken back: nothing changed since and its list is the shown one.
  bool kann() const;
  // Puts back the lists in memory and every stored list the newest change wrote or removed.
  // False when there is nothing (any more) to take back.
  bool machen();
  // How many changes are kept (not all of them may still be taken back).
  std::size_t anzahl() const { return verlauf_.size(); }

 private:
  ListenKontext& k_;
  std::deque<RueckgaengigStand> verlauf_;
  unsigned long nummer_ = 0;
  Lebenslinie leben_;
};

}  // namespace korvella
