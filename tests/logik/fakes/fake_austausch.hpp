/*
 * Stands in for the screen behind AustauschOberflaeche, so an export or import flow runs without a
 * window. Except for the open chooser, the dialog calls first record what they were given; each
 * then takes its answer from a Skript of its own. A test therefore loads the answers before it
 * starts the flow and reads the records afterwards. A Skript that has run dry answers false or no
 * value.
 */
#pragma once

// A scripted screen for the export and import flows: choosers and dialogs answered by the test,
// messages recorded.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logik/fakes/fake_oberflaeche.hpp"
#include "logik/listen_austausch.hpp"

namespace korvella::test {

class FakeAustauschOberflaeche : public AustauschOberflaeche {
 public:
  bool istAngezeigt() const override { return angezeigt; }
  void zeigeNachricht(const std::string& text, std::chrono::milliseconds dauer) override {
    nachrichten.push_back({text, dauer});
  }
  // The test changes the state as a user would, then answers.
  Aufgabe<bool> zeigeExportDialog(std::shared_ptr<ExportDialogZustand> zustand) override {
    exportZustand = zustand;
    // Runs before naechste(), so the hook can still add to exportDialog.antworten or set aufhalten
    // for this very dialog.
    if (beimExportDialog) beimExportDialog(*zustand);
    return exportDialog.naechste();
  }
  Aufgabe<bool> zeigeImportAuswahl(std::shared_ptr<ImportAuswahl> zustand) override {
    importZustand = zustand;
    if (beimImportDialog) beimImportDialog(*zustand);
    return importAuswahl.naechste();
  }
  Aufgabe<std::optional<ImportArt>> zeigeImportOption(ImportOptionDialog d) override {
    optionDialoge.push_back(d);
    return importOption.naechste();
  }
  Aufgabe<std::optional<std::string>> zeigeTextEingabe(TextEingabeDialog d) override {
    textDialoge.push_back(d);
    return textEingabe.naechste();
  }
  Aufgabe<std::optional<std::filesystem::path>> dateiZumSpeichern(std::string titel,
                                                                  std::string vorschlag) override {
    // Only the last save chooser is kept: a second one overwrites title and suggestion, so check
    // them in between.
    speichernTitel = titel;
    speichernVorschlag = vorschlag;
    return speichern.naechste();
  }
  // The title is dropped; oeffnen.gezeigt still counts the calls.
  Aufgabe<std::optional<std::filesystem::path>> dateiZumOeffnen(std::string) override {
    return oeffnen.naechste();
  }

  bool angezeigt = true;
  std::vector<FakeOberflaeche::Nachricht> nachrichten;
  std::function<void(ExportDialogZustand&)> beimExportDialog;
  std::function<void(ImportAuswahl&)> beimImportDialog;
  // Null until the dialog is first shown. Shared with the flow, so it stays readable after the
  // flow has ended.
  std::shared_ptr<ExportDialogZustand> exportZustand;
  std::shared_ptr<ImportAuswahl> importZustand;
  Skript<bool> exportDialog;
  Skript<bool> importAuswahl;
  Skript<std::optional<ImportArt>> importOption;
  Skript<std::optional<std::string>> textEingabe;
  Skript<std::optional<std::filesystem::path>> speichern;
  Skript<std::optional<std::filesystem::path>> oeffnen;
  std::vector<ImportOptionDialog> optionDialoge;
  std::vector<TextEingabeDialog> textDialoge;
  std::string speichernTitel;
  std::string speichernVorschlag;
};

}  // namespace korvella::test
