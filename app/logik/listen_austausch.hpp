#pragma once

// The export and import flows of the shopping list: dialogs, file choosers, messages. The lists
// are reached through AustauschListen, the screen through AustauschOberflaeche.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logik/aufgabe.hpp"
#include "logik/dialog_daten.hpp"
#include "logik/listen_export.hpp"
#include "logik/listen_import.hpp"
#include "logik/lebenszeichen.hpp"

namespace korvella {


// What the flows need from the screen. A dialog closed any other way answers "cancel".
class AustauschOberflaeche {
 public:
  virtual ~AustauschOberflaeche() = default;
  virtual bool istAngezeigt() const = 0;
  virtual void zeigeNachricht(const std::string& text, std::chrono::milliseconds dauer) = 0;
  // The dialogs change their state as the user taps; true for "exportieren" / "weiter".
  virtual Aufgabe<bool> zeigeExportDialog(std::shared_ptr<ExportDialogZustand> zustand) = 0;
  virtual Aufgabe<bool> zeigeImportAuswahl(std::shared_ptr<ImportAuswahl> zustand) = 0;
  virtual Aufgabe<std::optional<ImportArt>> zeigeImportOption(ImportOptionDialog d) = 0;
  virtual Aufgabe<std::optional<std::string>> zeigeTextEingabe(TextEingabeDialog d) = 0;
  // File choosers: the chosen path, none when cancelled.
  virtual Aufgabe<std::optional<std::filesystem::path>> dateiZumSpeichern(std::string titel,
                                                                          std::string vorschlag) = 0;
  virtual Aufgabe<std::optional<std::filesystem::path>> dateiZumOeffnen(std::string titel) = 0;
};

// The lists the flows read and change.
class AustauschListen {
 public:
  virtual ~AustauschListen() = default;
  virtual const std::vector<Supermarkt>& supermaerkte() const = 0;
  virtual const std::vector<Kategorie>& kategorien() const = 0;
  virtual const std::vector<KorvellanItem>& aktuelleArtikel() const = 0;
  virtual std::string aktuellerSupermarktId() const = 0;
  virtual const StandardProdukte& standardProdukte() const = 0;
  // A supermarket's stored list (empty when none is stored); none when it cannot be read, with
  // the reason in `fehler`.
  virtual std::optional<std::vector<KorvellanItem>> artikelliste(const Supermarkt& s,
                                                                 std::string& fehler) = 0;
  // Stores every change of an import, all or nothing: false (with the reason) when any write
  // failed, and then the store and the lists are as they were.
  virtual bool uebernehmen(const ImportAenderung& aenderung, std::string& fehler) = 0;
  // After an import from the menu, also one that stopped: reload, filter, redraw.
  virtual void nachImport() = 0;
  // Where imported photos go; none without a documents directory.
  virtual std::optional<std::filesystem::path> fotoOrdner() = 0;
};

class ListenAustausch {
 public:
  using Uebersetzer = std::function<std::string(const std::string& key)>;

  ListenAustausch(AustauschListen& listen, AustauschOberflaeche& oberflaeche, Uebersetzer uebersetze);
  ListenAustausch(const ListenAustausch&) = delete;
  ListenAustausch& operator=(const ListenAustausch&) = delete;

  // The menu entry "artikel_export".
  Aufgabe<void> _exportDialog();
  Aufgabe<void> _exportArtikel(ExportOptionen optionen);
  // The menu entry "artikel_import".
  Aufgabe<void> _importArtikel();
  // The whole import of one file's text; the number of imported articles, none when it stopped.
  Aufgabe<std::optional<long long>> _importCsvContent(std::string text);

  ExportQuelle exportQuelle();

 private:
  void nachricht_(const std::string& text,
                  std::chrono::milliseconds dauer = std::chrono::milliseconds(4000));
  std::string t_(const std::string& key) const { return uebersetze_(key); }
  Aufgabe<std::optional<std::string>> textEingabe_(std::string titelKey);

  AustauschListen& listen_;
  AustauschOberflaeche& oberflaeche_;
  Uebersetzer uebersetze_;
  Lebenslinie leben_{oberflaeche_};
};

// Replaces "{count}" in a text.
std::string mitAnzahl(std::string text, long long anzahl);

}  // namespace korvella
