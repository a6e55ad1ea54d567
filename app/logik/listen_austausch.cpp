/*
 * Runs the export and import of the shopping lists as coroutines that suspend at each dialog, file
 * chooser and file operation. An export asks for options, builds the whole text in memory, asks
 * for a target and then writes it. An import loads and parses a file, lets the user choose
 * contents and mode, plans the change and hands it to the lists in a single call. Since the owner
 * or screen may go away during a wait, each flow takes a life sign before its first suspension and
 * checks it after resuming, before it uses members again.
 */
#include "logik/listen_austausch.hpp"

#include "logik/artikel_eingabe.hpp"
#include "logik/datei_lesen.hpp"
#include "logik/export_ziel.hpp"
#include "logik/foto_speicher.hpp"

namespace korvella {

namespace {
constexpr std::chrono::milliseconds kKurz{4000};
}

std::string mitAnzahl(std::string text, long long anzahl) {
  const std::string platz = "{count}";
  // The search resumes at the position of the last replacement, which is enough because digits
  // can't form a new placeholder. "{count} von {count}" with 12 becomes "12 von 12"; a text
  // without the placeholder comes back unchanged.
  for (size_t p = text.find(platz); p != std::string::npos; p = text.find(platz, p))
    text.replace(p, platz.size(), std::to_string(anzahl));
  return text;
}

ListenAustausch::ListenAustausch(AustauschListen& listen, AustauschOberflaeche& oberflaeche,
                                 Uebersetzer uebersetze)
    : listen_(listen), oberflaeche_(oberflaeche), uebersetze_(std::move(uebersetze)) {}

void ListenAustausch::nachricht_(const std::string& text, std::chrono::milliseconds dauer) {
  oberflaeche_.zeigeNachricht(text, dauer);
}

// Not a coroutine: the texts are looked up during the call and the screen's task is passed
// straight on, so waiting for the answer needs nothing from this object.
Aufgabe<std::optional<std::string>> ListenAustausch::textEingabe_(std::string titelKey) {
  const std::string titel = t_(titelKey);
  return oberflaeche_.zeigeTextEingabe(TextEingabeDialog{titel, titel, t_("abbrechen"), t_("weiter")});
}

ExportQuelle ListenAustausch::exportQuelle() {
  return ExportQuelle{listen_.supermaerkte(), listen_.kategorien(), listen_.standardProdukte(),
                      listen_.aktuelleArtikel(), listen_.aktuellerSupermarktId(),
                      [this](const Supermarkt& s) {
                        std::string fehler;
                        auto liste = listen_.artikelliste(s, fehler);
                        if (!liste) throw ExportFehler(fehler);
                        return std::move(*liste);
                      }};
}

Aufgabe<void> ListenAustausch::_exportDialog() {
  const Lebenszeichen lebt = leben_.zeichen();
  const ExportQuelle quelle = exportQuelle();
  if (exportLeer(quelle)) {
    nachricht_(t_("keine_artikel_export"), kKurz);
    co_return;
  }
  std::vector<std::string> kategorieNamen;
  for (const auto& k : listen_.kategorien()) kategorieNamen.push_back(k.name);
  auto zustand = std::make_shared<ExportDialogZustand>(listen_.supermaerkte(), std::move(kategorieNamen),
                                                       exportStandardOptionen(quelle));
  // The dialog shares ownership of the state and may still hold this callback after the flow's
  // owner is gone. The life sign is therefore tested before `this` is touched, and a dead owner
  // answers like a cancelled input.
  zustand->textEingabe = [this, lebt](std::string key) -> Aufgabe<std::optional<std::string>> {
    if (!lebt.lebt()) return Aufgabe<std::optional<std::string>>::fertigMit(std::optional<std::string>{});
    return textEingabe_(std::move(key));
  };
  auto dialog = oberflaeche_.zeigeExportDialog(zustand);
  const bool exportieren = co_await dialog;
  if (!lebt.da() || !exportieren) co_return;
  auto lauf = _exportArtikel(zustand->optionen());
  co_await lauf;
}

Aufgabe<void> ListenAustausch::_exportArtikel(ExportOptionen optionen) {
  const Lebenszeichen lebt = leben_.zeichen();
  ExportDatei datei;
  try {
    // The source is built anew instead of being passed on from the dialog, which may have been
    // open for a while. An unreadable list throws out of this call, so the flow ends before a
    // target is asked for.
    datei = exportErstellen(exportQuelle(), optionen);
  } catch (const ExportFehler& f) {
    nachricht_(t_("export_fehlgeschlagen") + "\n" + f.what(), kKurz);
    co_return;
  }
  auto wahl = oberflaeche_.dateiZumSpeichern("Artikel exportieren", datei.dateiname);
  const auto pfad = co_await wahl;
  if (!lebt.da() || !pfad) co_return;
  // A returned text is the reason for refusing the target; the flow then ends with nothing
  // written.
  if (auto nein = exportZielAblehnung(*pfad, uebersetze_)) {
    nachricht_(*nein, kKurz);
    co_return;
  }
  auto schreiben = dateiErsetzen(*pfad, std::move(datei.text));
  const bool ok = co_await schreiben;
  if (!lebt.da()) co_return;
  if (ok)
    nachricht_("Export gespeichert:\n" + pfad->string(), kKurz);
  else
    nachricht_(t_("export_fehlgeschlagen") + "\n" + pfad->string(), kKurz);
}

Aufgabe<void> ListenAustausch::_importArtikel() {
  const Lebenszeichen lebt = leben_.zeichen();
  auto wahl = oberflaeche_.dateiZumOeffnen(t_("daten_importieren"));
  const auto pfad = co_await wahl;
  if (!lebt.da() || !pfad) co_return;
  // Read on a worker thread: a large file, or a device picked by mistake, never stops the window.
  const std::size_t grenze = csv::Grenzen{}.maxBytes;
  auto laden = dateiBegrenztLaden(*pfad, grenze);
  DateiGelesen gelesen = co_await laden;
  if (!lebt.da()) co_return;
  if (gelesen.ok()) {
    auto lauf = _importCsvContent(std::move(gelesen.text));
    co_await lauf;
    if (!lebt.da()) co_return;
  } else {
    nachricht_(gelesen.zuGross() ? importZuGrossMeldung(grenze, uebersetze_)
                                 : t_("datei_nicht_lesbar") + "\n" + pfad->string(),
               kKurz);
  }
  // Reached after a failed read and after an import that stopped, but not when the file chooser
  // was cancelled.
  listen_.nachImport();
}

Aufgabe<std::optional<long long>> ListenAustausch::_importCsvContent(std::string text) {
  const Lebenszeichen lebt = leben_.zeichen();
  ImportGelesen gelesen = importLesen(std::move(text));
  if (gelesen.fehler) {
    nachricht_(importFehlerMeldung(gelesen, uebersetze_), kKurz);
    co_return std::nullopt;
  }
  // Refers into `gelesen`, which lives in the coroutine frame and so stays valid across the waits
  // below.
  ImportDatei& datei = *gelesen.datei;

  std::vector<std::string> vorhandene;
  for (const auto& s : listen_.supermaerkte()) vorhandene.push_back(s.name);
  auto auswahl = std::make_shared<ImportAuswahl>(datei, std::move(vorhandene));
  auswahl->textEingabe = [this, lebt](std::string key) -> Aufgabe<std::optional<std::string>> {
    if (!lebt.lebt()) return Aufgabe<std::optional<std::string>>::fertigMit(std::optional<std::string>{});
    return textEingabe_(std::move(key));
  };
  auto dialog = oberflaeche_.zeigeImportAuswahl(auswahl);
  const bool weiter = co_await dialog;
  if (!lebt.da() || !weiter) co_return std::nullopt;

  ImportOptionDialog option{t_("import_option"),
                            mitAnzahl(t_("importieren_wie"), static_cast<long long>(importAnzahl(datei, *auswahl))),
                            t_("abbrechen"), "Alle ersetzen", "Hinzufügen"};
  auto frage = oberflaeche_.zeigeImportOption(option);
  const auto art = co_await frage;
  if (!lebt.da() || !art) co_return std::nullopt;

  // The lists change only from here on, in one step.
  std::optional<std::filesystem::path> ordner = listen_.fotoOrdner();
  if (ordner) *ordner /= "fotos";
  const ImportQuelle quelle{
      listen_.supermaerkte(), listen_.kategorien(), listen_.aktuelleArtikel(), listen_.aktuellerSupermarktId(),
      [this](const Supermarkt& s) {
        std::string fehler;
        auto liste = listen_.artikelliste(s, fehler);
        if (!liste) throw ImportAbbruch(fehler);
        return std::move(*liste);
      },
      [ordner](std::string_view bytes) -> std::optional<std::string> {
        // Without a documents directory no photo is stored, and the import itself still goes on.
        if (!ordner) return std::nullopt;
        return fotoAblegen(*ordner, bytes);
      }};
  auto entfernen = [ordner](const std::string& pfad) {
    if (ordner) importFotoEntfernen(*ordner, pfad);
  };
  ImportAenderung aenderung;
  try {
    // Planning may already write photo files through `quelle`, while the lists stay untouched
    // until uebernehmen. There is no suspension between the two calls, so no dialog answer can
    // come in between.
    aenderung = importPlanen(datei, *auswahl, *art, quelle, entfernen);
  } catch (const ImportAbbruch& f) {
    nachricht_(t_("import_fehlgeschlagen") + "\n" + f.what(), kKurz);
    co_return std::nullopt;
  }
  std::string fehler;
  if (!listen_.uebernehmen(aenderung, fehler)) {
    // The lists are as they were, so the photos stored for this import would be left without an
    // article; they are removed again.
    for (const auto& f : aenderung.fotos) entfernen(f);
    nachricht_(t_("import_fehlgeschlagen") + "\n" + fehler, kKurz);
    co_return std::nullopt;
  }
  std::string meldung = std::to_string(aenderung.anzahl) + " Artikel importiert";
  // Damaged photos and unreadable prices don't stop an import. Each kind adds its own line, so 3
  // articles with one damaged photo give "3 Artikel importiert" followed by the photo notice.
  if (!aenderung.beschaedigteFotos.empty())
    meldung += "\n" + eingabe::ersetzt(t_("import_fotos_beschaedigt"), "{namen}", namensAufzaehlung(aenderung.beschaedigteFotos));
  if (!datei.unlesbarePreise.empty())
    meldung += "\n" + eingabe::ersetzt(t_("import_preise_unlesbar"), "{namen}", namensAufzaehlung(datei.unlesbarePreise));
  nachricht_(meldung, kKurz);
  co_return aenderung.anzahl;
}

}  // namespace korvella
