#include "logik/kategorien_verwaltung_state.hpp"

#include <variant>

#include <glib.h>

#include "logik/artikel_eingabe.hpp"
#include "logik/foto_speicher.hpp"
#include "logik/kategorien_austausch.hpp"

// The category exchange file of the management page: export through the save dialog, import
// through the open dialog with the choice how to take the categories.

namespace korvella {

namespace {

std::string ohneZaehler(std::string text) {
  return eingabe::ersetzt(std::move(text), "{count}", "");
}

}  // namespace

Aufgabe<void> KategorienVerwaltungState::_exportCategories() {
  const Lebenszeichen lebt = leben_.zeichen();
  std::string inhalt = kategorienExportText(_kategorien);
  auto wahl = ui_.dateiZumSpeichern("Kategorien exportieren", "kategorien_export.csv", "csv");
  std::optional<std::filesystem::path> pfad = co_await wahl;
  if (!lebt.da() || !pfad) co_return;
  auto schreiben = dateiErsetzen(*pfad, std::move(inhalt));
  const bool ok = co_await schreiben;
  if (!lebt.da()) co_return;
  // A failed write has left any old file untouched; the user must know the export is missing.
  if (ok)
    nachricht_("Export gespeichert: " + pfad->string());
  else
    nachricht_(text("kategorien_export_fehler") + " " + pfad->string());
}

Aufgabe<void> KategorienVerwaltungState::_importCategories() {
  const Lebenszeichen lebt = leben_.zeichen();
  auto wahl = ui_.dateiZumOeffnen("csv");
  std::optional<std::filesystem::path> pfad = co_await wahl;
  if (!lebt.da() || !pfad) co_return;
  auto laden = dateiLaden(*pfad);
  std::optional<Bytes> bytes = co_await laden;
  if (!lebt.da()) co_return;
  if (!bytes) {
    nachricht_(text("kategorien_import_unlesbar"));
    co_return;
  }
  gsize laenge = 0;
  const auto* daten = static_cast<const char*>(g_bytes_get_data(bytes->get(), &laenge));
  const std::string_view inhalt(daten ? daten : "", laenge);
  auto gelesen = kategorienAusCsv(inhalt);
  if (auto* fehler = std::get_if<KategorienImportFehler>(&gelesen)) {
    std::string meldung;
    switch (*fehler) {
      case KategorienImportFehler::leer:
        meldung = text("csv_leer");
        break;
      case KategorienImportFehler::ungueltig:
        meldung = text("ungueltiges_csv_kategorien");
        break;
      case KategorienImportFehler::nichtLesbar:
        meldung = text("kategorien_import_unlesbar");
        break;
    }
    for (const auto& hinweis : kategorienImportHinweise(inhalt, *fehler)) meldung += "\n" + text(hinweis);
    nachricht_(meldung);
    co_return;
  }
  std::vector<Kategorie> kategorien = std::move(std::get<std::vector<Kategorie>>(gelesen));
  const std::string anzahl = std::to_string(kategorien.size());
  ImportOptionDialog d{text("import_option"),
                       anzahl + " " + ohneZaehler(text("kategorien_gefunden")) + " " +
                           ohneZaehler(text("importieren_wie")),
                       text("abbrechen"), "Alle ersetzen", "Hinzuf\u00FCgen"};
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
