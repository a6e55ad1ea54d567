#pragma once

// Every key of the preference store in one place.
namespace korvella::schluessel {

// Settings.
inline constexpr const char* kSprache = "sprache";
inline constexpr const char* kMehrsprachig = "mehrsprachig";
inline constexpr const char* kSpracheToggleSichtbar = "spracheToggleSichtbar";
inline constexpr const char* kWakelock = "wakelock";
inline constexpr const char* kUpdateCheckAktiviert = "updateCheckAktiviert";
inline constexpr const char* kProduktChipsAnzeigen = "produktChipsAnzeigen";
inline constexpr const char* kSpracheingabeModus = "spracheingabeModus";
inline constexpr const char* kUebersetzungsModus = "uebersetzungsModus";
inline constexpr const char* kAutokorrektur = "autokorrektur";
inline constexpr const char* kChipsSortierung = "chipsSortierung";
inline constexpr const char* kErscheinungsbild = "erscheinungsbild";

// Online translation.
inline constexpr const char* kUebersetzerTyp = "uebersetzer_typ";
inline constexpr const char* kDeeplApiKey = "deepl_api_key";
inline constexpr const char* kLibreApiKey = "libre_api_key";

// Base addresses and contacts; defaults in dienst_adressen.
inline constexpr const char* kMymemoryUrl = "mymemory_url";
inline constexpr const char* kDeeplUrl = "deepl_url";
inline constexpr const char* kLibretranslateUrl = "libretranslate_url";
inline constexpr const char* kUpdateUrl = "update_url";
inline constexpr const char* kVerbindungstestHost = "verbindungstest_host";
inline constexpr const char* kSupportEmail = "support_email";

// Sync with a CalDAV server (the password lives in the secret store as kSyncPasswort).
inline constexpr const char* kSyncUrl = "sync_url";
inline constexpr const char* kSyncBenutzer = "sync_benutzer";
// JSON array of supermarket ids; missing means all.
inline constexpr const char* kSyncSupermaerkte = "sync_supermaerkte";
inline constexpr const char* kSyncLetzte = "sync_letzte";
inline constexpr const char* kSyncFehler = "sync_fehler";
// + supermarket id: what the last sync of that list agreed on with the server.
inline constexpr const char* kSyncStandPraefix = "sync_stand_";
inline constexpr const char* kSyncPasswort = "sync_passwort";

// Stored lists.
inline constexpr const char* kSupermaerkte = "supermaerkte";
inline constexpr const char* kAusgewaehlterSupermarkt = "ausgewaehlterSupermarkt";
inline constexpr const char* kArtikelPraefix = "korvella_";
inline constexpr const char* kKategorien = "kategorien";
inline constexpr const char* kNotizbuecher = "notizbuecher";
inline constexpr const char* kAktuellesNotizbuchId = "aktuellesNotizbuchId";
inline constexpr const char* kStandardProdukteBilder = "standardProdukteBilder";
inline constexpr const char* kBearbeitenKopiePraefix = "korvellApp_";

}  // namespace korvella::schluessel
