/*
 * Plays the page that notebook logic talks to through NotizbuchOberflaeche. The text, conflict,
 * copy and duplicate dialogs are stored and then answered from one Skript each, which uses up its
 * answers in order. The two file choosers work differently: they answer at once with a fixed path,
 * as often as they are asked.
 */
#pragma once

// A scripted notebook page: dialogs answered by the test, messages and dialogs recorded.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "logik/fakes/fake_oberflaeche.hpp"
#include "logik/notizbuch_oberflaeche.hpp"

namespace korvella::test {

class FakeNotizbuchOberflaeche : public NotizbuchOberflaeche {
 public:
  void neuZeichnen() override { ++neuGezeichnet; }
  bool istAngezeigt() const override { return angezeigt; }
  void zeigeNachricht(const std::string& text, std::chrono::milliseconds) override {
    // Only the text is kept; the duration is not recorded, so tests cannot check it here.
    nachrichten.push_back(text);
  }
  Aufgabe<std::optional<std::string>> zeigeTextDialog(NotizTextDialog d) override {
    textDialoge.push_back(std::move(d));
    return text.naechste();
  }
  Aufgabe<KonfliktWahl> zeigeKonfliktDialog(KonfliktDialog d) override {
    konfliktDialoge.push_back(std::move(d));
    return konflikt.naechste();
  }
  Aufgabe<std::optional<KopierWahl>> zeigeKopierDialog(KopierDialog d) override {
    kopierDialoge.push_back(std::move(d));
    return kopieren.naechste();
  }
  Aufgabe<DuplikatWahl> zeigeDuplikatDialog(DuplikatDialog d) override {
    duplikatDialoge.push_back(std::move(d));
    return duplikat.naechste();
  }
  Aufgabe<std::optional<std::filesystem::path>> waehleExportDatei(std::string titel,
                                                                   std::string vorschlag) override {
    // Save and open choosers share this list in call order. Title "Export" with suggestion
    // "a.json" is stored as "Export | a.json", an open chooser as its bare title.
    dateiDialoge.push_back(titel + " | " + vorschlag);
    return Aufgabe<std::optional<std::filesystem::path>>::fertigMit(exportDatei);
  }
  Aufgabe<std::optional<std::filesystem::path>> waehleImportDatei(std::string titel) override {
    dateiDialoge.push_back(titel);
    return Aufgabe<std::optional<std::filesystem::path>>::fertigMit(importDatei);
  }

  // The last message, "" when none.
  std::string letzte() const { return nachrichten.empty() ? "" : nachrichten.back(); }

  int neuGezeichnet = 0;
  bool angezeigt = true;
  std::vector<std::string> nachrichten;
  std::vector<NotizTextDialog> textDialoge;
  std::vector<KonfliktDialog> konfliktDialoge;
  std::vector<KopierDialog> kopierDialoge;
  std::vector<DuplikatDialog> duplikatDialoge;
  std::vector<std::string> dateiDialoge;

  Skript<std::optional<std::string>> text;
  // The fallback is named here because the default T{} need not be the cancelling choice. The
  // first braces leave the answer queue empty.
  Skript<KonfliktWahl> konflikt{{}, KonfliktWahl::abbrechen};
  Skript<std::optional<KopierWahl>> kopieren;
  Skript<DuplikatWahl> duplikat;
  // Not used up by a call: the same path is given until the test changes it, and no value means
  // the chooser was cancelled.
  std::optional<std::filesystem::path> exportDatei;
  std::optional<std::filesystem::path> importDatei;
};

}  // namespace korvella::test
