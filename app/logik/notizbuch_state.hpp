#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "utils/seiten.hpp"
#include "logik/aufgabe.hpp"
#include "logik/notiz_artikel.hpp"
#include "logik/notizbuch_oberflaeche.hpp"
#include "models/kategorie.hpp"
#include "models/notizbuch.hpp"
#include "models/supermarkt.hpp"
#include "logik/lebenszeichen.hpp"

namespace korvella {

// What the shopping-list screen hands to the notebook page. The screen keeps the notebooks; the
// note callbacks change its current notebook and store all notebooks.
struct NotizbuchEingaben {
  static constexpr std::string_view kSeite = seiten::kNotizbuch.id;
  using Ergebnis = void;
  std::vector<Notizbuch> notizbuecher;
  std::optional<std::string> aktuellesNotizbuchId;
  std::function<void(const Notiz&)> notizHinzufuegen;
  std::function<void(const Notiz&)> notizLoeschen;
  std::function<void(const Notiz&)> notizBearbeiten;
  // Makes the list and the current notebook the screen's own and stores them.
  std::function<void(std::vector<Notizbuch>, std::optional<std::string>)> notizbuecherSpeichern;
  const std::vector<Supermarkt>& supermaerkte;
  const std::vector<Kategorie>& kategorien;
  // Creates an article from a note line; the duplicate dialog is asked through `frage`.
  std::function<Aufgabe<NotizArtikelAntwort>(NotizArtikelAufruf, DuplikatFrage)> artikelErstellen;
  // Appends a category of that name and stores the categories (no category exists at all).
  std::function<void(const std::string&)> kategorieAnlegen;
  // Online translation from the interface language into German; none when it failed.
  std::function<Aufgabe<std::optional<std::string>>(std::string)> nachDeutsch;
  // The shopping-list screen redraws.
  std::function<void()> neuZeichnen;
  std::string sprache = "de";
  // "online", "kategorien" or "offline".
  std::string uebersetzungsModus = "online";
  bool autokorrektur = true;
};

enum class NotizbuchModus { normal, verteilen, zuruecknehmen };

// One note card, as drawn.
struct NotizKarte {
  std::string id;
  std::string text;
  std::string datum;
  bool verteilt = false;
  // A tick box in front of the text; tapping the card toggles it.
  bool auswaehlbar = false;
  bool ausgewaehlt = false;
  // Pencil and trash-can buttons.
  bool knoepfe = false;
  // Swiping right to left deletes.
  bool wischbar = false;

  bool operator==(const NotizKarte&) const = default;
};

struct AuswahlEintrag {
  std::string wert;
  std::string anzeige;
  bool operator==(const AuswahlEintrag&) const = default;
};

// The panel above the input row in distribute mode.
struct VerteilenPanel {
  std::string titel;
  std::string supermarktLabel;
  std::vector<AuswahlEintrag> supermaerkte;
  std::optional<std::string> supermarkt;
  std::string kategorieLabel;
  std::vector<AuswahlEintrag> kategorien;
  std::optional<std::string> kategorie;
  std::string zaehler;

  bool operator==(const VerteilenPanel&) const = default;
};

// State of the notebook page: its own list of the notebooks (the management sheet changes it
// and hands it back), the mode, the selection and the distribution. Every change of a note goes
// to the screen through the callbacks at once.
class NotizbuchPageState {
 public:
  NotizbuchPageState(NotizbuchEingaben eingaben, NotizbuchOberflaeche& oberflaeche);
  ~NotizbuchPageState();
  NotizbuchPageState(const NotizbuchPageState&) = delete;
  NotizbuchPageState& operator=(const NotizbuchPageState&) = delete;

  static constexpr std::chrono::milliseconds kNachrichtDauer{3000};

  // ---- What the page shows ----
  const std::vector<Notizbuch>& notizbuecher() const { return notizbuecher_; }
  std::vector<Notizbuch>& notizbuecher() { return notizbuecher_; }
  const std::optional<std::string>& aktuellesNotizbuchId() const { return aktuellesId_; }
  // None when the id names no notebook of the page's list.
  const Notizbuch* aktuellesNotizbuch() const;
  NotizbuchModus modus() const { return modus_; }
  bool arbeitet() const { return arbeitet_; }
  const std::set<std::string>& ausgewaehlt() const { return ausgewaehlt_; }
  const std::optional<std::string>& gewaehlterSupermarkt() const { return supermarkt_; }
  const std::optional<std::string>& gewaehlteKategorie() const { return kategorie_; }
  const std::string& sprache() const { return e_.sprache; }
  bool autokorrektur() const { return e_.autokorrektur; }
  std::string text(const std::string& key) const;

  // "Notizbuch: Einkauf"
  std::string titel() const;
  // The current notebook has distributed notes (the undo button shows).
  bool hatVerteilte() const;
  std::vector<NotizKarte> offeneKarten() const;
  std::vector<NotizKarte> verteilteKarten() const;
  bool keineNotizen() const;
  std::optional<VerteilenPanel> verteilenPanel() const;
  // "Verarbeite 2 von 5..." while a distribution runs.
  std::optional<std::string> schleierText() const;
  // "Hilfe", "Pomoc" or "Help".
  std::string hilfeTooltip() const;

  // The date text of a note created at `zeit`, seen at `jetzt`.
  static std::string _formatDate(Zeitpunkt zeit, Zeitpunkt jetzt, const std::string& sprache);
  std::string _formatDate(Zeitpunkt zeit) const;

  // ---- Notes ----
  // Adds the trimmed input as the newest note; false (nothing added) for blank input.
  bool _notizHinzufuegen(const std::string& eingabe);
  bool _notizHinzufuegenVonSpracheingabe(const std::string& text);
  // The command "zurueck" of the input: deletes the first note of the current notebook.
  void neuesteNotizLoeschen();
  void notizLoeschen(const std::string& id);
  // The edit dialog; an emptied text keeps the old one.
  Aufgabe<void> _notizBearbeiten(std::string id);

  // ---- Modes and selection ----
  void verteilenStarten();
  void zuruecknehmenStarten();
  // The cancel button of either mode: clears the selection.
  void modusBeenden();
  void auswahlUmschalten(const std::string& id);
  // Take-back mode: exactly the distributed notes.
  void alleVerteiltenAuswaehlen();
  void supermarktWaehlen(const std::string& id);
  void kategorieWaehlen(const std::string& name);

  Aufgabe<void> _notizenVerteilen();
  void _notizenZuruecknehmen();

  // ---- Notebooks (the management sheet) ----
  // Hands the page's list and current notebook to the screen, which stores them.
  void _speichernNotizbuecher();
  void aktuellesNotizbuchSetzen(const std::string& id);
  // Export through the save dialog; written to a temporary file beside the target and renamed.
  Aufgabe<void> _exportiereNotizbuch(std::string notizbuchId);
  // Import through the open dialog with the clash dialog. True when a notebook was created or
  // notes were added (the list was then handed over).
  Aufgabe<bool> _importiereNotizbuch();
  // The copy dialog with `quelleId` as source; nothing without another notebook. True when notes
  // were copied.
  Aufgabe<bool> _kopiereNotizenZwischenBuechern(std::string quelleId);

  void nachricht(const std::string& text);
  NotizbuchOberflaeche& oberflaeche() { return oberflaeche_; }
  bool istAngezeigt() const { return oberflaeche_.istAngezeigt(); }
  void neuZeichnen() { neuZeichnen_(); }

 private:
  Notizbuch* aktuelles_();
  Notizbuch* finde_(const std::string& id);
  NotizKarte karte_(const Notiz& n) const;
  void neuZeichnen_();

  NotizbuchEingaben e_;
  NotizbuchOberflaeche& oberflaeche_;
  std::vector<Notizbuch> notizbuecher_;
  std::optional<std::string> aktuellesId_;
  std::optional<std::string> supermarkt_;
  std::optional<std::string> kategorie_;
  std::set<std::string> ausgewaehlt_;
  NotizbuchModus modus_ = NotizbuchModus::normal;
  bool arbeitet_ = false;
  int erledigteZeilen_ = 0;
  int alleZeilen_ = 0;
  Lebenslinie leben_{oberflaeche_};
};

}  // namespace korvella
