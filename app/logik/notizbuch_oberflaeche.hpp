#pragma once

// What the notebook page's state and its management sheet ask of their view: messages, the
// dialogs (each computed by the state, answered by the view) and the file chooser.

#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "logik/aufgabe.hpp"
#include "logik/notiz_artikel.hpp"
#include "logik/oberflaeche.hpp"

namespace korvella {

// A text dialog: title, one input holding `text` with focus, cancel and confirm. Answers the
// input as typed for confirm (the state trims it), none for cancel.
struct NotizTextDialog {
  enum class Art { notizBearbeiten, notizbuchNeu, notizbuchUmbenennen, importName };
  Art art = Art::notizBearbeiten;
  std::string titel;
  std::string label;  // empty: no label
  std::string hinweis;
  std::string text;
  bool mehrzeilig = false;
  std::string abbrechen;
  std::string bestaetigen;

  bool operator==(const NotizTextDialog&) const = default;
};

// An imported notebook's name is taken: three distinct answers.
enum class KonfliktWahl { abbrechen, umbenennen, hinzufuegen };
struct KonfliktDialog {
  std::string titel;
  std::string text;
  std::string abbrechen;
  std::string umbenennen;
  std::string hinzufuegen;

  bool operator==(const KonfliktDialog&) const = default;
};

// Copying notes into another notebook.
struct KopierDialog {
  struct Ziel {
    std::string id;
    std::string name;
    bool operator==(const Ziel&) const = default;
  };
  struct Zeile {
    std::string id;
    // One line, at most 30 characters and "...".
    std::string text;
    bool operator==(const Zeile&) const = default;
  };
  std::string titel;
  std::string zielLabel;
  std::string zielPlatzhalter;
  std::string auswahlLabel;
  std::vector<Ziel> ziele;
  std::vector<Zeile> notizen;
  std::string abbrechen;
  std::string kopieren;

  bool operator==(const KopierDialog&) const = default;
};
struct KopierWahl {
  std::string zielId;
  std::set<std::string> notizIds;
  // The copy button is enabled only for a target and at least one note.
  bool moeglich() const { return !zielId.empty() && !notizIds.empty(); }
  bool operator==(const KopierWahl&) const = default;
};

class NotizbuchOberflaeche : public Oberflaeche {
 public:
  virtual void zeigeNachricht(const std::string& text, std::chrono::milliseconds dauer) = 0;
  virtual Aufgabe<std::optional<std::string>> zeigeTextDialog(NotizTextDialog d) = 0;
  virtual Aufgabe<KonfliktWahl> zeigeKonfliktDialog(KonfliktDialog d) = 0;
  virtual Aufgabe<std::optional<KopierWahl>> zeigeKopierDialog(KopierDialog d) = 0;
  // Above the progress veil while a distribution runs.
  virtual Aufgabe<DuplikatWahl> zeigeDuplikatDialog(DuplikatDialog d) = 0;
  // The file chooser: none when the user cancelled.
  virtual Aufgabe<std::optional<std::filesystem::path>> waehleExportDatei(std::string titel,
                                                                           std::string vorschlag) = 0;
  virtual Aufgabe<std::optional<std::filesystem::path>> waehleImportDatei(std::string titel) = 0;
};

}  // namespace korvella
