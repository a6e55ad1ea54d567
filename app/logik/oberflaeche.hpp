#pragma once

namespace korvella {

// What every page state needs from its screen. The GTK page implements it; tests use scripted
// fakes. Kept narrow on purpose: a state never sees a widget, only these calls. Each page's
// own interface (messages, dialogs, pages it opens) derives from this one.
class Oberflaeche {
 public:
  virtual ~Oberflaeche() = default;

  // Build the view again from the state.
  virtual void neuZeichnen() = 0;
  // False once the page is gone; checked before acting on the end of any wait.
  virtual bool istAngezeigt() const = 0;
};

// Services of the desktop that a state asks for, behind the host's plugins.
class Plattform {
 public:
  virtual ~Plattform() = default;

  // Keep the screen from dimming and locking while `an` is true.
  virtual void setWakelock(bool an) = 0;
  // Ask the update server whether a newer version exists; returns at once, the check runs on
  // and tells the user itself.
  virtual void updatePruefungStarten() = 0;
};

}  // namespace korvella
