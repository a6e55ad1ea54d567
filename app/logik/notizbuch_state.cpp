/*
 * Runs the notebook page without drawing it: holds the page's notebooks, the mode and the selected
 * note ids, and derives cards, panel and messages from them for the view. A change to a note is
 * made in the page's own list first, then passed to the screen's callback where one is set, then
 * redrawn. Work that waits for the user or a translation is a coroutine: it keeps ids and texts by
 * value, awaits, asks its life token whether to go on, and finds notebooks again by id, because
 * pointers into the list may not outlive the wait. While a distribution runs, arbeitet_ holds off
 * mode changes, selection taps and a second run.
 */
#include "logik/notizbuch_state.hpp"

#include <glib.h>

#include <algorithm>

#include "logik/artikel_eingabe.hpp"
#include "logik/export_ziel.hpp"
#include "logik/grenz_meldungen.hpp"
#include "logik/notizbuch_datei.hpp"
#include "logik/standard_daten.hpp"
#include "utils/ui_texte.hpp"

// Every wait below awaits a named task: GCC 12 destroys some temporaries of a co_await
// expression twice, so no object is built inside one.

namespace korvella {

using namespace std::chrono;

namespace {

std::string mitZahl(std::string text, const char* platz, long long zahl) {
  return eingabe::ersetzt(std::move(text), platz, std::to_string(zahl));
}

std::string inAnfuehrung(const std::string& s) { return "\"" + s + "\""; }

// Local calendar fields of an instant.
struct Datum {
  // The defaults are what lokal() returns for an instant GLib cannot represent: 1.1.1970, 00:00.
  int tag = 1, monat = 1, jahr = 1970, stunde = 0, minute = 0;
};
// Counts the instant in microseconds and goes through UTC to the local time zone. Both GDateTime
// objects are owned here and released once their fields are copied.
Datum lokal(Zeitpunkt t) {
  const long long us = t.time_since_epoch().count();
  long long s = us / 1000000;
  // Division truncates toward zero, so instants before 1970 need rounding down: -1 µs gives 0 with
  // remainder -1 and becomes second -1.
  if (us % 1000000 < 0) --s;
  Datum d;
  GDateTime* utc = g_date_time_new_from_unix_utc(s);
  if (!utc) return d;
  GDateTime* l = g_date_time_to_local(utc);
  g_date_time_unref(utc);
  d = {g_date_time_get_day_of_month(l), g_date_time_get_month(l), g_date_time_get_year(l),
       g_date_time_get_hour(l), g_date_time_get_minute(l)};
  g_date_time_unref(l);
  return d;
}

// A file name proposed from a notebook's name: no folder separators, never empty.
std::string dateiVorschlag(const std::string& name) {
  // A slash would be read as a folder, so "Obst/Gemüse" is proposed as "Obst-Gemüse.json". The
  // names "." and ".." and an empty name fall back to "Notizbuch.json".
  std::string n = name;
  std::replace(n.begin(), n.end(), '/', '-');
  if (n.empty() || n == "." || n == "..") n = "Notizbuch";
  return n + ".json";
}

}  // namespace

// `eingaben` carries references to the supermarkets and categories, so those vectors must outlive
// this object.
NotizbuchPageState::NotizbuchPageState(NotizbuchEingaben eingaben,
                                       NotizbuchOberflaeche& oberflaeche)
    : e_(std::move(eingaben)), oberflaeche_(oberflaeche) {
  notizbuecher_ = std::move(e_.notizbuecher);
  // The notebooks now live in notizbuecher_; clearing the moved-from vector leaves one list to
  // work with.
  e_.notizbuecher.clear();
  // The page starts with at least one notebook, so front() on the next line is valid.
  if (notizbuecher_.empty()) notizbuecher_.push_back(erzeugeStandardNotizbuch());
  // An id handed in is kept even if no notebook has it; aktuellesNotizbuch() then returns null,
  // which its callers handle.
  aktuellesId_ = e_.aktuellesNotizbuchId ? e_.aktuellesNotizbuchId : notizbuecher_.front().id;
  if (!e_.supermaerkte.empty()) supermarkt_ = e_.supermaerkte.front().id;
  if (!e_.kategorien.empty()) kategorie_ = e_.kategorien.front().name;
}

NotizbuchPageState::~NotizbuchPageState() = default;

std::string NotizbuchPageState::text(const std::string& key) const {
  return UiTexte::translate(key, e_.sprache);
}

const Notizbuch* NotizbuchPageState::aktuellesNotizbuch() const {
  if (!aktuellesId_) return nullptr;
  for (const auto& b : notizbuecher_)
    if (b.id == *aktuellesId_) return &b;
  return nullptr;
}

// Reuses the const lookup. Casting const away is allowed because this method is non-const, so the
// list it points into is modifiable. The pointer is valid until the list changes.
Notizbuch* NotizbuchPageState::aktuelles_() {
  return const_cast<Notizbuch*>(std::as_const(*this).aktuellesNotizbuch());
}

// Returns a pointer into notizbuecher_, which push_back may invalidate; after a co_await, look the
// notebook up again. Null for an unknown id.
Notizbuch* NotizbuchPageState::finde_(const std::string& id) {
  for (auto& b : notizbuecher_)
    if (b.id == id) return &b;
  return nullptr;
}

std::string NotizbuchPageState::titel() const {
  const Notizbuch* b = aktuellesNotizbuch();
  return b ? text("notizbuch") + ": " + b->name : text("notizbuch");
}

bool NotizbuchPageState::hatVerteilte() const {
  const Notizbuch* b = aktuellesNotizbuch();
  return b && std::any_of(b->notizen.begin(), b->notizen.end(),
                          [](const Notiz& n) { return n.istVerteilt; });
}

// Derives what one card offers from the mode and the note's mark. An open note can be ticked while
// distributing, a distributed one while taking back, and none in normal mode.
NotizKarte NotizbuchPageState::karte_(const Notiz& n) const {
  NotizKarte k;
  k.id = n.id;
  k.text = n.text;
  k.datum = _formatDate(n.erstelltAm);
  k.verteilt = n.istVerteilt;
  k.auswaehlbar = (modus_ == NotizbuchModus::verteilen && !n.istVerteilt) ||
                  (modus_ == NotizbuchModus::zuruecknehmen && n.istVerteilt);
  // Tied to auswaehlbar, so an id left in the selection never shows as ticked on a card that has
  // no tick box.
  k.ausgewaehlt = k.auswaehlbar && ausgewaehlt_.contains(n.id);
  // Editing and deleting are withheld while distributing; distributed notes have no buttons in any
  // mode but can still be swiped away outside distribute mode.
  k.knoepfe = modus_ != NotizbuchModus::verteilen && !n.istVerteilt;
  k.wischbar = modus_ != NotizbuchModus::verteilen;
  return k;
}

std::vector<NotizKarte> NotizbuchPageState::offeneKarten() const {
  std::vector<NotizKarte> karten;
  if (const Notizbuch* b = aktuellesNotizbuch())
    for (const auto& n : b->notizen)
      if (!n.istVerteilt) karten.push_back(karte_(n));
  return karten;
}

std::vector<NotizKarte> NotizbuchPageState::verteilteKarten() const {
  std::vector<NotizKarte> karten;
  if (const Notizbuch* b = aktuellesNotizbuch())
    for (const auto& n : b->notizen)
      if (n.istVerteilt) karten.push_back(karte_(n));
  return karten;
}

bool NotizbuchPageState::keineNotizen() const {
  const Notizbuch* b = aktuellesNotizbuch();
  return !b || b->notizen.empty();
}

std::optional<VerteilenPanel> NotizbuchPageState::verteilenPanel() const {
  if (modus_ != NotizbuchModus::verteilen) return std::nullopt;
  VerteilenPanel p;
  p.titel = text("notizen_verteilen_titel");
  p.supermarktLabel = text("supermarkt");
  for (const auto& s : e_.supermaerkte) p.supermaerkte.push_back({s.id, s.name});
  p.supermarkt = supermarkt_;
  p.kategorieLabel = text("kategorie");
  // A category is identified by its name: the raw name is the value and its translation is what
  // the user sees. Supermarkets use their id as value instead.
  for (const auto& k : e_.kategorien) p.kategorien.push_back({k.name, text(k.name)});
  p.kategorie = kategorie_;
  p.zaehler = mitZahl(text("notizen_ausgewaehlt"), "{count}",
                      static_cast<long long>(ausgewaehlt_.size()));
  return p;
}

// Counts lines, not notes: two notes of 2 and 3 lines run up to 5.
std::optional<std::string> NotizbuchPageState::schleierText() const {
  if (!arbeitet_) return std::nullopt;
  return "Verarbeite " + std::to_string(erledigteZeilen_) + " von " + std::to_string(alleZeilen_) +
         "...";
}

std::string NotizbuchPageState::hilfeTooltip() const {
  if (e_.sprache == "de") return "Hilfe";
  if (e_.sprache == "pl" || e_.sprache == "cs") return "Pomoc";
  return "Help";
}

std::string NotizbuchPageState::_formatDate(Zeitpunkt zeit, Zeitpunkt jetzt,
                                            const std::string& sprache) {
  // Whole blocks of 24 elapsed hours, not calendar days: 30 hours give 30 / 24 = 1 and read as
  // yesterday, while a note written at 23:00 and seen at 08:00 gives 0 and shows "23:00".
  const auto tage = duration_cast<hours>(jetzt - zeit).count() / 24;
  const Datum d = lokal(zeit);
  if (tage == 0) {
    char puffer[8];
    std::snprintf(puffer, sizeof puffer, "%02d:%02d", d.stunde, d.minute);
    return puffer;
  }
  if (tage == 1) return UiTexte::translate("gestern", sprache);
  if (tage >= 2 && tage <= 6)
    return mitZahl(UiTexte::translate("vor_tagen", sprache), "{days}", tage);
  // Seven days and more, and a time in the future (the clock was set back): the date itself.
  return std::to_string(d.tag) + "." + std::to_string(d.monat) + "." + std::to_string(d.jahr);
}

std::string NotizbuchPageState::_formatDate(Zeitpunkt zeit) const {
  return _formatDate(zeit, jetzt(), e_.sprache);
}

// ---- Notes ----

bool NotizbuchPageState::_notizHinzufuegen(const std::string& eingabe) {
  const std::string text = eingabe::getrimmt(eingabe);
  if (text.empty()) return false;
  // The last field is the distributed mark, so a new note starts open.
  Notiz n{neueUuid(), text, jetzt(), false};
  if (Notizbuch* b = aktuelles_()) {
    // Inserted at the front, which is the place neuesteNotizLoeschen() deletes from.
    b->notizen.insert(b->notizen.begin(), n);
    b->geaendertAm = jetzt();
  }
  // The screen receives the same note with the same id, so later edits and deletions refer to one
  // note on both sides.
  if (e_.notizHinzufuegen) e_.notizHinzufuegen(n);
  neuZeichnen_();
  return true;
}

bool NotizbuchPageState::_notizHinzufuegenVonSpracheingabe(const std::string& text) {
  return _notizHinzufuegen(text);
}

void NotizbuchPageState::neuesteNotizLoeschen() {
  Notizbuch* b = aktuelles_();
  if (!b || b->notizen.empty()) return;
  notizLoeschen(b->notizen.front().id);
}

void NotizbuchPageState::notizLoeschen(const std::string& id) {
  Notizbuch* b = aktuelles_();
  if (!b) return;
  auto it = std::find_if(b->notizen.begin(), b->notizen.end(),
                         [&](const Notiz& n) { return n.id == id; });
  if (it == b->notizen.end()) return;
  // A copy, because the callback gets the note after it has left the list.
  const Notiz n = *it;
  std::erase_if(b->notizen, [&](const Notiz& x) { return x.id == id; });
  b->geaendertAm = jetzt();
  ausgewaehlt_.erase(id);
  if (e_.notizLoeschen) e_.notizLoeschen(n);
  neuZeichnen_();
}

// Takes the id by value: the coroutine is suspended while the dialog is open, and a reference to
// the caller's string could dangle by then.
Aufgabe<void> NotizbuchPageState::_notizBearbeiten(std::string id) {
  const Notizbuch* b = aktuelles_();
  if (!b) co_return;
  auto it = std::find_if(b->notizen.begin(), b->notizen.end(),
                         [&](const Notiz& n) { return n.id == id; });
  if (it == b->notizen.end()) co_return;
  NotizTextDialog d{NotizTextDialog::Art::notizBearbeiten,
                    text("notiz_bearbeiten"),
                    "",
                    text("notiz_eingeben"),
                    it->text,
                    true,
                    text("abbrechen"),
                    text("speichern")};
  // Taken before the wait and asked after it, before any member is touched, as the page may be
  // closed while the dialog is open.
  const Lebenszeichen lebt = leben_.zeichen();
  auto dialog = oberflaeche_.zeigeTextDialog(std::move(d));
  const auto antwort = co_await dialog;
  if (!lebt.da() || !antwort) co_return;
  const std::string neu = eingabe::getrimmt(*antwort);
  // The note may have gone while the dialog was open; look it up again.
  if (Notizbuch* jetztBuch = aktuelles_(); jetztBuch && !neu.empty()) {
    for (auto& n : jetztBuch->notizen) {
      if (n.id != id) continue;
      n.text = neu;
      jetztBuch->geaendertAm = jetzt();
      if (e_.notizBearbeiten) e_.notizBearbeiten(n);
      break;
    }
  }
  neuZeichnen_();
}

// ---- Modes ----

void NotizbuchPageState::verteilenStarten() {
  if (arbeitet_) return;
  // The modes select opposite kinds of notes, so ids picked in one must not carry over into the
  // other.
  ausgewaehlt_.clear();
  modus_ = NotizbuchModus::verteilen;
  neuZeichnen_();
}

void NotizbuchPageState::zuruecknehmenStarten() {
  if (arbeitet_) return;
  ausgewaehlt_.clear();
  modus_ = NotizbuchModus::zuruecknehmen;
  neuZeichnen_();
}

void NotizbuchPageState::modusBeenden() {
  if (arbeitet_) return;
  ausgewaehlt_.clear();
  modus_ = NotizbuchModus::normal;
  neuZeichnen_();
}

void NotizbuchPageState::auswahlUmschalten(const std::string& id) {
  if (arbeitet_ || modus_ == NotizbuchModus::normal) return;
  const Notizbuch* b = aktuellesNotizbuch();
  if (!b) return;
  auto it = std::find_if(b->notizen.begin(), b->notizen.end(),
                         [&](const Notiz& n) { return n.id == id; });
  // Asks karte_() instead of repeating its rule, so a tap works exactly on the cards drawn with a
  // tick box.
  if (it == b->notizen.end() || !karte_(*it).auswaehlbar) return;
  // Toggles: erase() returns 0 when the id was not selected, and then it is inserted.
  if (!ausgewaehlt_.erase(id)) ausgewaehlt_.insert(id);
  neuZeichnen_();
}

void NotizbuchPageState::alleVerteiltenAuswaehlen() {
  if (modus_ != NotizbuchModus::zuruecknehmen) return;
  ausgewaehlt_.clear();
  if (const Notizbuch* b = aktuellesNotizbuch())
    for (const auto& n : b->notizen)
      if (n.istVerteilt) ausgewaehlt_.insert(n.id);
  neuZeichnen_();
}

void NotizbuchPageState::supermarktWaehlen(const std::string& id) {
  supermarkt_ = id;
  neuZeichnen_();
}

void NotizbuchPageState::kategorieWaehlen(const std::string& name) {
  kategorie_ = name;
  neuZeichnen_();
}

// ---- Distributing ----

Aufgabe<void> NotizbuchPageState::_notizenVerteilen() {
  if (arbeitet_) co_return;
  if (ausgewaehlt_.empty()) {
    nachricht(text("keine_notizen_ausgewaehlt"));
    co_return;
  }
  if (!supermarkt_) {
    nachricht(text("supermarkt_auswaehlen"));
    co_return;
  }
  // The work is copied as ids and lines before the first wait, so changes to the notebooks
  // meanwhile cannot disturb the loop.
  struct Auftrag {
    std::string id;
    std::vector<std::string> zeilen;
  };
  std::vector<Auftrag> auftraege;
  int alle = 0;
  if (const Notizbuch* b = aktuellesNotizbuch()) {
    for (const auto& n : b->notizen) {
      if (!ausgewaehlt_.contains(n.id) || n.istVerteilt) continue;
      auftraege.push_back({n.id, notizZeilen(n.text)});
      alle += static_cast<int>(auftraege.back().zeilen.size());
    }
  }
  // Copied so that every line of this run uses the same supermarket, language and translation
  // mode.
  const std::string supermarktId = *supermarkt_;
  const std::string sprache = e_.sprache;
  const std::string modus = e_.uebersetzungsModus;
  alleZeilen_ = alle;
  erledigteZeilen_ = 0;
  // Set before the redraw, so the veil with "Verarbeite 0 von ..." appears before the first line
  // is processed.
  arbeitet_ = true;
  neuZeichnen_();

  const Lebenszeichen lebt = leben_.zeichen();
  // Handed on with each article to ask about duplicates. If the page is gone or not displayed,
  // nobody could answer, so a default DuplikatWahl is returned at once and the run does not hang
  // on a dialog. The token is tested first because oberflaeche_ is reached through `this`. The
  // lambda awaits nothing itself, so it leaves no coroutine frame that depends on its captures.
  DuplikatFrage frage = [this, lebt](DuplikatDialog d) -> Aufgabe<DuplikatWahl> {
    if (!lebt.lebt() || !oberflaeche_.istAngezeigt())
      return Aufgabe<DuplikatWahl>::fertigMit(DuplikatWahl{});
    return oberflaeche_.zeigeDuplikatDialog(std::move(d));
  };
  std::optional<std::string> angelegteKategorie;
  int verteilt = 0;
  int erstellt = 0;

  for (const Auftrag& a : auftraege) {
    bool benutzt = false;
    for (const std::string& zeile : a.zeilen) {
      std::optional<std::string> deutsch;
      // Finds the German name for a line in another language. "online" asks the translator and
      // falls back to the categories' own translations when that fails or returns blank;
      // "kategorien" uses just those; "offline" leaves the name untranslated.
      if (sprache != "de") {
        const std::string name = zeilenName(zeile);
        if (modus == "online" && e_.nachDeutsch) {
          try {
            auto uebersetzung = e_.nachDeutsch(name);
            deutsch = co_await uebersetzung;
          } catch (const std::exception&) {
            // A failed translation must not end the run; the lookup in the categories below takes
            // over.
            deutsch.reset();
          }
          // Checks lebt() but not whether the page is displayed, so hiding the page does not stop
          // the run; messages and redraws are simply dropped meanwhile.
          if (!lebt.lebt()) co_return;
          if (deutsch && eingabe::getrimmt(*deutsch).empty()) deutsch.reset();
        } else if (modus == "kategorien") {
          deutsch = sucheUebersetzungInKategorien(name, sprache, e_.kategorien);
        }
        if (!deutsch && modus != "offline")
          deutsch = sucheUebersetzungInKategorien(name, sprache, e_.kategorien);
      }
      const GeleseneZeile g = zeileLesen(zeile, deutsch);

      std::string kategorie;
      // The user's choice comes first, then the first category, and a new one is created when
      // there are none.
      if (kategorie_) {
        kategorie = *kategorie_;
      } else if (!e_.kategorien.empty()) {
        kategorie = e_.kategorien.front().name;
      } else if (e_.kategorieAnlegen) {
        // Articles always belong to a category: the standard one for everything else.
        kategorie = "Sonstiges";
        e_.kategorieAnlegen(kategorie);
        angelegteKategorie = kategorie;
      }
      // Reads the categories after the step above, which may just have had one created.
      NotizArtikelAufruf aufruf = aufrufFuerZeile(g, supermarktId, kategorie, sprache, e_.kategorien);
      NotizArtikelAntwort antwort;
      if (e_.artikelErstellen) {
        auto erstellen = e_.artikelErstellen(std::move(aufruf), frage);
        antwort = co_await erstellen;
        if (!lebt.lebt()) co_return;
      }
      // One finished line is enough: a note with three lines of which two were declined still
      // counts as distributed.
      if (antwort.erledigt) benutzt = true;
      if (antwort.neu) ++erstellt;
      if (antwort.meldung && oberflaeche_.istAngezeigt()) nachricht(*antwort.meldung);
      // Counted whatever the outcome, so the progress reaches the total even when lines are
      // declined.
      ++erledigteZeilen_;
      neuZeichnen_();
    }
    if (!benutzt) continue;
    // Looked up again: the notebook list may have changed while a dialog was open.
    if (Notizbuch* b = aktuelles_()) {
      for (auto& n : b->notizen) {
        if (n.id != a.id) continue;
        n.istVerteilt = true;
        if (e_.notizBearbeiten) e_.notizBearbeiten(n);
        ++verteilt;
        break;
      }
    }
  }

  ausgewaehlt_.clear();
  modus_ = NotizbuchModus::normal;
  // Reset before the redraw, which takes the veil away together with the selection and the mode.
  arbeitet_ = false;
  neuZeichnen_();
  if (!oberflaeche_.istAngezeigt()) co_return;
  std::string meldung = eingabe::ersetzt(
      eingabe::ersetzt(text("notizen_verteilt_meldung"), "{verteilt}", std::to_string(verteilt)), "{erstellt}",
      std::to_string(erstellt));
  if (angelegteKategorie)
    meldung += " " + eingabe::ersetzt(text("kategorie_angelegt"), "{name}",
                                      text(*angelegteKategorie));
  nachricht(meldung);
}

// Clears the mark on the selected distributed notes and reports each to the screen. Articles made
// from them are not touched here.
void NotizbuchPageState::_notizenZuruecknehmen() {
  if (arbeitet_) return;
  if (ausgewaehlt_.empty()) {
    nachricht(text("keine_notizen_ausgewaehlt"));
    return;
  }
  long long anzahl = 0;
  if (Notizbuch* b = aktuelles_()) {
    for (auto& n : b->notizen) {
      if (!ausgewaehlt_.contains(n.id) || !n.istVerteilt) continue;
      n.istVerteilt = false;
      if (e_.notizBearbeiten) e_.notizBearbeiten(n);
      ++anzahl;
    }
  }
  ausgewaehlt_.clear();
  modus_ = NotizbuchModus::normal;
  neuZeichnen_();
  nachricht(mitZahl(text("notizen_zurueckgenommen"), "{count}", anzahl));
  // Has the shopping-list screen redraw as well, besides this page.
  if (e_.neuZeichnen) e_.neuZeichnen();
}

// ---- Notebooks ----

void NotizbuchPageState::_speichernNotizbuecher() {
  // The callback takes its arguments by value, so the screen gets copies and the page goes on
  // working with its own list.
  if (e_.notizbuecherSpeichern) e_.notizbuecherSpeichern(notizbuecher_, aktuellesId_);
}

// Ignores an unknown id. Neither stores nor redraws; that is left to the caller.
void NotizbuchPageState::aktuellesNotizbuchSetzen(const std::string& id) {
  if (!finde_(id)) return;
  // Selected ids belong to the previous notebook's notes and would mean nothing in the new one.
  if (aktuellesId_ != id) ausgewaehlt_.clear();
  aktuellesId_ = id;
}

Aufgabe<void> NotizbuchPageState::_exportiereNotizbuch(std::string notizbuchId) {
  const Notizbuch* b = finde_(notizbuchId);
  if (!b) co_return;
  const std::string name = b->name;
  std::string inhalt;
  try {
    // Serialised before the file chooser opens: the file holds the notebook as it was when the
    // export began, a text that cannot be encoded is reported before a target is chosen, and `b`
    // is not needed after the wait.
    inhalt = notizbuchAlsJsonText(*b);
  } catch (const std::exception& e) {
    nachricht(std::string("Export fehlgeschlagen: ") + e.what());
    co_return;
  }
  const Lebenszeichen lebt = leben_.zeichen();
  auto wahl = oberflaeche_.waehleExportDatei("Notizbuch exportieren", dateiVorschlag(name));
  const auto pfad = co_await wahl;
  if (!lebt.da() || !pfad) co_return;
  // Yields a message when the chosen target is refused; nothing is written then.
  if (auto nein = exportZielAblehnung(*pfad, [this](const std::string& k) { return text(k); })) {
    nachricht(*nein);
    co_return;
  }
  try {
    notizbuchDateiSchreiben(*pfad, inhalt);
  } catch (const std::exception& e) {
    nachricht(std::string("Export fehlgeschlagen: ") + e.what());
    co_return;
  }
  nachricht("Notizbuch " + inAnfuehrung(name) + " exportiert");
}

// Reads and parses the chosen file, then adds it as a new notebook, appends its notes to the one
// of the same name, or adds it under another name. The current notebook stays the same in every
// case. False means that nothing was added.
Aufgabe<bool> NotizbuchPageState::_importiereNotizbuch() {
  const Lebenszeichen lebt = leben_.zeichen();
  auto wahl = oberflaeche_.waehleImportDatei("Notizbuch importieren");
  const auto pfad = co_await wahl;
  if (!lebt.da() || !pfad) co_return false;
  Notizbuch n;
  try {
    n = notizbuchAusJsonText(notizbuchDateiLesen(*pfad));
  } catch (const NotizbuchDateiFehler& e) {
    if (e.zuGrossGrenze())
      nachricht(dateiZuGrossMeldung(e.zuGrossGrenze(), [this](const std::string& k) { return text(k); }));
    else
      nachricht(std::string("Import fehlgeschlagen: ") + e.what());
    co_return false;
  } catch (const std::exception& e) {
    nachricht(std::string("Import fehlgeschlagen: ") + e.what());
    co_return false;
  }

  // Compares exactly, including case, unlike the check of a newly typed name below.
  auto gleichnamig = std::find_if(notizbuecher_.begin(), notizbuecher_.end(),
                                  [&](const Notizbuch& b) { return b.name == n.name; });
  if (gleichnamig == notizbuecher_.end()) {
    notizbuecher_.push_back(notizbuchImportKopie(n, n.name));
    _speichernNotizbuecher();
    nachricht("Notizbuch " + inAnfuehrung(n.name) + " importiert");
    co_return true;
  }

  // Keeps the id instead of the iterator, which may be invalid once the dialog has been answered.
  const std::string eId = gleichnamig->id;
  KonfliktDialog d;
  d.titel = "Notizbuch existiert bereits";
  d.text = "Ein Notizbuch mit dem Namen " + inAnfuehrung(n.name) + " existiert bereits mit " +
           std::to_string(gleichnamig->notizen.size()) +
           " Notizen.\n\nMöchten Sie:\n• Die Notizen hinzufügen (an bestehendes Notizbuch "
           "anfügen)\n• Einen neuen Namen vergeben";
  d.abbrechen = "Abbrechen";
  d.umbenennen = "Umbenennen";
  d.hinzufuegen = "Hinzufügen";
  auto konflikt = oberflaeche_.zeigeKonfliktDialog(std::move(d));
  const KonfliktWahl k = co_await konflikt;
  if (!lebt.da()) co_return false;

  if (k == KonfliktWahl::hinzufuegen) {
    Notizbuch* e = finde_(eId);
    // The notebook may have been deleted while the dialog was open; nothing is imported then.
    if (!e) co_return false;
    for (auto& x : notizenImportKopie(n)) e->notizen.push_back(std::move(x));
    e->geaendertAm = jetzt();
    const std::string eName = e->name;
    _speichernNotizbuecher();
    nachricht(std::to_string(n.notizen.size()) + " Notizen zu " + inAnfuehrung(eName) +
              " hinzugefügt");
    co_return true;
  }
  if (k != KonfliktWahl::umbenennen) co_return false;

  // Asks until a free name is given. Cancelling or a blank name ends the import; a taken name is
  // reported and the dialog opens again, filled with the name from the file.
  for (;;) {
    NotizTextDialog nd{NotizTextDialog::Art::importName, "Neuen Namen eingeben", "Name",
                       "Neuer Name", n.name, false, "Abbrechen", "OK"};
    auto dialog = oberflaeche_.zeigeTextDialog(std::move(nd));
    const auto antwort = co_await dialog;
    if (!lebt.da() || !antwort) co_return false;
    const std::string name = eingabe::getrimmt(*antwort);
    if (name.empty()) co_return false;
    const bool vergeben =
        std::any_of(notizbuecher_.begin(), notizbuecher_.end(), [&](const Notizbuch& b) {
          return b.id != eId && gleichOhneGross(b.name, name);
        });
    if (vergeben) {
      nachricht("Name " + inAnfuehrung(name) + " existiert bereits");
      continue;
    }
    notizbuecher_.push_back(notizbuchImportKopie(n, name));
    _speichernNotizbuecher();
    nachricht("Notizbuch " + inAnfuehrung(name) + " importiert");
    co_return true;
  }
}

// Copies selected notes from one notebook to the end of another; the source is left unchanged.
Aufgabe<bool> NotizbuchPageState::_kopiereNotizenZwischenBuechern(std::string quelleId) {
  const Notizbuch* quelle = finde_(quelleId);
  if (!quelle) co_return false;
  KopierDialog d;
  for (const auto& b : notizbuecher_)
    if (b.id != quelleId) d.ziele.push_back({b.id, b.name});
  if (d.ziele.empty()) co_return false;
  d.titel = text("notizen_kopieren");
  d.zielLabel = text("notizen_kopieren_ziel");
  d.zielPlatzhalter = text("notizbuch_auswaehlen");
  d.auswahlLabel = text("notizen_kopieren_auswahl");
  for (const auto& n : quelle->notizen) {
    std::string zeile = n.text;
    // Line breaks become spaces first, so each note takes one line in the dialog.
    std::replace(zeile.begin(), zeile.end(), '\n', ' ');
    if (g_utf8_strlen(zeile.c_str(), -1) > 30) {
      // Cuts by characters, not bytes, so no UTF-8 sequence is split: for 40 times "ä", at 2 bytes
      // each, the 30th character ends at byte 60, and substr() keeps those 60 bytes before "..."
      // is added.
      const gchar* ende = g_utf8_offset_to_pointer(zeile.c_str(), 30);
      zeile = zeile.substr(0, static_cast<std::size_t>(ende - zeile.c_str())) + "...";
    }
    d.notizen.push_back({n.id, zeile});
  }
  d.abbrechen = text("abbrechen");
  d.kopieren = text("notizen_kopieren_btn");

  const Lebenszeichen lebt = leben_.zeichen();
  auto dialog = oberflaeche_.zeigeKopierDialog(std::move(d));
  const auto wahl = co_await dialog;
  if (!lebt.da() || !wahl || !wahl->moeglich()) co_return false;
  const Notizbuch* q = finde_(quelleId);
  Notizbuch* ziel = finde_(wahl->zielId);
  // Both notebooks are looked up again because either may have gone during the dialog, and a
  // notebook is not copied into itself.
  if (!q || !ziel || ziel == q) co_return false;
  // Copies get their own id, so editing or deleting one leaves the source note alone. They keep
  // their text and creation time but start undistributed, in the order of the source.
  std::vector<Notiz> neu;
  for (const auto& n : q->notizen)
    if (wahl->notizIds.contains(n.id)) neu.push_back({neueUuid(), n.text, n.erstelltAm, false});
  ziel->notizen.insert(ziel->notizen.end(), neu.begin(), neu.end());
  ziel->geaendertAm = jetzt();
  _speichernNotizbuecher();
  neuZeichnen_();
  nachricht(mitZahl(text("notizen_kopiert"), "{count}", static_cast<long long>(neu.size())));
  co_return true;
}

// Dropped, not queued, when the page is not displayed, so coroutines may call it after a wait
// without checking that first.
void NotizbuchPageState::nachricht(const std::string& text) {
  if (oberflaeche_.istAngezeigt()) oberflaeche_.zeigeNachricht(text, kNachrichtDauer);
}

void NotizbuchPageState::neuZeichnen_() {
  if (oberflaeche_.istAngezeigt()) oberflaeche_.neuZeichnen();
}

}  // namespace korvella
