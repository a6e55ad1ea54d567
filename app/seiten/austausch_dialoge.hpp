#pragma once

// The export and import dialogs of the shopping list, drawn over its page from the flows'
// states, and the menu entries "artikel_export" and "artikel_import".

#include <memory>

#include "logik/austausch_bestand.hpp"
#include "logik/listen_austausch.hpp"

namespace Gtk {
class Widget;
}

namespace korvella {

class KorvellaPage;

class AustauschAnsicht : public AustauschOberflaeche {
 public:
  explicit AustauschAnsicht(KorvellaPage& seite);
  ~AustauschAnsicht() override;

  ListenAustausch& austausch() { return *austausch_; }

  // The view of one page, made on first use and kept as long as the page.
  static AustauschAnsicht& von(KorvellaPage& seite);

  bool istAngezeigt() const override;
  void zeigeNachricht(const std::string& text, std::chrono::milliseconds dauer) override;
  Aufgabe<bool> zeigeExportDialog(std::shared_ptr<ExportDialogZustand> zustand) override;
  Aufgabe<bool> zeigeImportAuswahl(std::shared_ptr<ImportAuswahl> zustand) override;
  Aufgabe<std::optional<ImportArt>> zeigeImportOption(ImportOptionDialog d) override;
  Aufgabe<std::optional<std::string>> zeigeTextEingabe(TextEingabeDialog d) override;
  Aufgabe<std::optional<std::filesystem::path>> dateiZumSpeichern(std::string titel,
                                                                  std::string vorschlag) override;
  Aufgabe<std::optional<std::filesystem::path>> dateiZumOeffnen(std::string titel) override;

 private:
  KorvellaPage& seite_;
  std::unique_ptr<BestandAustauschListen> listen_;
  std::unique_ptr<ListenAustausch> austausch_;
};

// Hooks the list's menu entries "artikel_export" and "artikel_import" to this page's dialogs.
void austauschAnbinden(KorvellaPage& seite);

}  // namespace korvella
