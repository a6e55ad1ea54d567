#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "logik/aufgabe.hpp"
#include "logik/lebenszeichen.hpp"

namespace korvella {

class NotizbuchPageState;

// One chip of an expanded notebook row.
struct NotizbuchChip {
  enum class Art { auswaehlen, umbenennen, exportieren, kopieren, loeschen };
  Art art = Art::auswaehlen;
  std::string text;
  std::string icon;
  bool destruktiv = false;

  bool operator==(const NotizbuchChip&) const = default;
};

struct NotizbuchZeile {
  std::string id;
  std::string name;
  // "3 Notizen"
  std::string anzahl;
  // The sheet's selected notebook.
  bool aktiv = false;
  bool offen = false;
  std::vector<NotizbuchChip> chips;  // only when open

  bool operator==(const NotizbuchZeile&) const = default;
};

// The notebook management sheet. It changes the page's notebook list in place (create, rename,
// delete); the selection lives in the sheet until "Übernehmen" or an import makes it the page's
// current notebook and hands the list to the screen.
class NotizbuchVerwaltungState {
 public:
  // `neuZeichnen` redraws the sheet.
  NotizbuchVerwaltungState(NotizbuchPageState& seite, std::function<void()> neuZeichnen);
  ~NotizbuchVerwaltungState();
  NotizbuchVerwaltungState(const NotizbuchVerwaltungState&) = delete;
  NotizbuchVerwaltungState& operator=(const NotizbuchVerwaltungState&) = delete;

  std::string titel() const;
  std::vector<NotizbuchZeile> zeilen() const;
  // "Keine Notizbücher vorhanden" instead of the rows, when there are none.
  std::string leerText() const;
  const std::string& ausgewaehlt() const { return ausgewaehlt_; }
  int offenerIndex() const { return offen_; }

  // Expands the row (collapsing any other) or collapses it.
  void zeileAntippen(int index);
  void waehlen(const std::string& id);
  void erstellen(const std::string& name);
  void umbenennen(const std::string& id, const std::string& name);
  void loeschen(const std::string& id);
  // The row's chip.
  Aufgabe<void> chip(std::string id, NotizbuchChip::Art art);

  Aufgabe<void> neuDialog();
  // Also the long press on a row.
  Aufgabe<void> umbenennenDialog(std::string id);
  Aufgabe<void> importieren();
  // "Übernehmen": the selection becomes the page's current notebook; the list is handed over.
  void uebernehmen();

 private:
  void neuZeichnen_();

  NotizbuchPageState& seite_;
  std::function<void()> neuZeichnen_cb_;
  std::string ausgewaehlt_;
  int offen_ = -1;
  Lebenslinie leben_;
};

}  // namespace korvella
