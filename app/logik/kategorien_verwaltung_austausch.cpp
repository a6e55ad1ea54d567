#include "logik/kategorien_verwaltung_state.hpp"

#include <variant>

#include "logik/artikel_eingabe.hpp"
#include "logik/datei_lesen.hpp"
#include "logik/export_ziel.hpp"
#include "logik/foto_speicher.hpp"
#include "logik/kategorien_austausch.hpp"

// The category exchange file of the management page: export through the save dialog, import
// through the open dialog with the choice how to take the categories.

namespace korvella {

Aufgabe<void> KategorienVerwaltungState::_exportCategories() {
  const Lebenszeichen lebt = leben_.zeichen();
  std::string inhalt = kategorienExportText(_kategorien);
  auto wahl = ui_.dateiZumSpeichern(text("kategorien_exportieren"), "kategorien_export.csv", "csv");
  std::optional<std::filesystem::path> pfad = co_await wahl;
  if (!lebt.da() || !pfad) co_return;
  if (auto nein = exportZielAblehnung(*pfad, [this](const std::string& k) { return text(k); })) {
    nachricht_(*nein);
    co_return;
  }
  auto schreiben = dateiErsetzen(*pfad, std::move(inhalt));
  const bool ok = co_await schreiben;
  if (!lebt.da()) co_return;
  // A failed write has left any old file untouched; the user must know the export is missing.
  if (ok)
    nachricht_(text("export_gespeichert") + " " + pfad->string());
  else
    nachricht_(text("kategorien_export_fehler") + " " + pfad->string());
}

Aufgabe<void> KategorienVerwaltungState::_importCategories() {
  const Lebenszeichen lebt = leben_.zeichen();
  auto wahl = ui_.dateiZumOeffnen("csv");
  std::optional<std::filesystem::path> pfad = co_await wahl;
  if (!lebt.da() || !pfad) co_return;
  // Counted as it is read: a device or pipe picked by mistake stops at the limit.
  auto laden = dateiBegrenztLaden(*pfad, kMaxKategorienBytes);
  DateiGelesen datei = co_await laden;
  if (!lebt.da()) co_return;
  auto t = [this](const std::string& k) { return text(k); };
  if (datei.zuGross()) {
    nachricht_(dateiZuGrossMeldung(kMaxKategorienBytes, t));
    co_return;
  }
  if (!datei.ok()) {
    nachricht_(text("kategorien_import_unlesbar"));
    co_return;
  }
  std::optional<csv::Fehler> grenze;
  auto gelesen = kategorienAusCsv(datei.text, &grenze);
  if (auto* fehler = std::get_if<KategorienImportFehler>(&gelesen)) {
    nachricht_(kategorienImportMeldung(*fehler, grenze, t, datei.text));
    co_return;
  }
  std::vector<Kategorie> kategorien = std::move(std::get<std::vector<Kategorie>>(gelesen));
  const std::string anzahl = std::to_string(kategorien.size());
  // One sentence with the number in its place; the article wording would speak of articles.
  ImportOptionDialog d{text("import_option"),
                       eingabe::ersetzt(text("kategorien_importieren_wie"), "{count}", anzahl),
                       text("abbrechen"), text("alle_ersetzen"), text("hinzufuegen")};
  auto dialog = ui_.zeigeImportOption(std::move(d));
  const ImportWahl antwort = co_await dialog;
  if (!lebt.da() || antwort == ImportWahl::abbrechen) co_return;
  if (antwort == ImportWahl::ersetzen)
    _kategorien = std::move(kategorien);
  else
    kategorienHinzufuegen(_kategorien, kategorien);
  ui_.neuZeichnen();
  kategorienMelden_();
  nachricht_(anzahl + " Kategorie(n) importiert");
}

}  // namespace korvella
