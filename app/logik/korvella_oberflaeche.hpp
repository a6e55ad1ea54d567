#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "logik/artikel_bearbeiten_state.hpp"
#include "logik/artikelsuche_state.hpp"
#include "logik/aufgabe.hpp"
#include "logik/dialog_daten.hpp"
#include "logik/oberflaeche.hpp"
#include "logik/sprach_dialog.hpp"
#include "models/artikel_hinzufuegen_result.hpp"

namespace korvella {

// What the shopping-list state needs from its screen. The state computes what each dialog
// shows, asks for it here and awaits the answer; the screen only draws and answers. A dialog
// that closes any other way (Escape, a click beside it, the page going away) answers with its
// cancel value, so no flow is left waiting.
class KorvellaOberflaeche : public Oberflaeche {
 public:
  // Prints the shown list (a screen that cannot print says so).
  virtual void listeDrucken() {}
  // A short message at the bottom of the screen.
  virtual void zeigeNachricht(const std::string& text, std::chrono::milliseconds dauer) = 0;
  // The same with one action button ("Rückgängig") that calls `aktion` while the message
  // shows; `ende` is called once the message is gone, pressed or not. A screen without such
  // buttons shows the text alone, and the action is over at once.
  virtual void zeigeNachrichtMitAktion(const std::string& text, std::chrono::milliseconds dauer,
                                       const std::string& aktionText, std::function<void()> aktion,
                                       std::function<void()> ende) {
    (void)aktionText;
    (void)aktion;
    zeigeNachricht(text, dauer);
    if (ende) ende();
  }

  // The chosen target's id; none for cancel.
  virtual Aufgabe<std::optional<std::string>> zeigeVerschiebenDialog(VerschiebenDialog d) = 0;
  // True for the red confirm button.
  virtual Aufgabe<bool> zeigeBestaetigung(BestaetigungsDialog d) = 0;
  virtual Aufgabe<FarbWahl> zeigeFarbDialog(FarbDialog d) = 0;
  // None for cancel; else whether "also delete categories" was ticked.
  virtual Aufgabe<std::optional<bool>> zeigeAlleLoeschenDialog(AlleLoeschenDialog d) = 0;
  virtual Aufgabe<std::optional<std::string>> zeigeTextEingabe(TextEingabeDialog d) = 0;
  // The dialog changes `zustand` as the user taps and draws itself from it. Answers the
  // selected language for "speichern", none otherwise; the switches count either way.
  // The list's help dialog in `sprache`; returns at once, the dialog closes itself.
  virtual void zeigeHilfe(const std::string& sprache) = 0;
  virtual Aufgabe<std::optional<std::string>> zeigeSprachDialog(
      std::shared_ptr<SprachDialogZustand> zustand) = 0;

  // Pages are opened through Oberflaeche::oeffneSeite with their call (dialog_daten.hpp,
  // artikel_bearbeiten_state.hpp, artikelsuche_state.hpp).
};

}  // namespace korvella
