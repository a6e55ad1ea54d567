// The shopping-list state's side of the notebooks: the note callbacks of the notebook page and
// the creation of articles from note lines.
#include <algorithm>

#include "logik/app_einstellungen.hpp"
#include "logik/korvella_oberflaeche.hpp"
#include "logik/korvella_page_state.hpp"
#include "logik/listen_texte.hpp"
#include "logik/ui_uebersetzer.hpp"
#include "logik/notizbuch_state.hpp"
#include "logik/standard_daten.hpp"
#include "logik/ml_translator.hpp"

// Every wait below awaits a named task: GCC 12 destroys some temporaries of a co_await
// expression twice, so no object is built inside one.

namespace korvella {

using namespace std::chrono_literals;

// Looks the notebook up by id on each call instead of keeping a pointer. The result points into
// notizbuecher_, so it must not be held across a change to that list. It is null when no notebook
// is chosen or the id matches none.
Notizbuch* KorvellaPageState::_aktuellesNotizbuch() {
  if (!aktuellesNotizbuchId_) return nullptr;
  for (auto& b : notizbuecher_)
    if (b.id == *aktuellesNotizbuchId_) return &b;
  return nullptr;
}

void KorvellaPageState::_notizHinzufuegen(const Notiz& notiz) {
  Notizbuch* b = _aktuellesNotizbuch();
  if (!b) return;
  // New notes go to the front, so the newest comes first. Without a current notebook the note is
  // dropped and nothing is saved.
  b->notizen.insert(b->notizen.begin(), notiz);
  b->geaendertAm = jetzt();
  neuZeichnen_();
  _speichernNotizen();
}

void KorvellaPageState::_notizLoeschen(const Notiz& notiz) {
  Notizbuch* b = _aktuellesNotizbuch();
  if (!b) return;
  // Notes are matched by id alone, so the copy handed in may differ from the stored note in its
  // other fields.
  std::erase_if(b->notizen, [&](const Notiz& n) { return n.id == notiz.id; });
  b->geaendertAm = jetzt();
  neuZeichnen_();
  _speichernNotizen();
}

void KorvellaPageState::_notizBearbeiten(const Notiz& notiz) {
  Notizbuch* b = _aktuellesNotizbuch();
  if (!b) return;
  auto it = std::find_if(b->notizen.begin(), b->notizen.end(),
                         [&](const Notiz& n) { return n.id == notiz.id; });
  // Only a replaced note renews the notebook's change time; an unknown id leaves the notebook as
  // it was.
  if (it != b->notizen.end()) {
    *it = notiz;
    b->geaendertAm = jetzt();
  }
  neuZeichnen_();
  _speichernNotizen();
}

// List and current id are replaced together, so that the id is not looked up in a list it does not
// belong to. Pointers from _aktuellesNotizbuch are invalid afterwards.
void KorvellaPageState::notizbuecherUebernehmen(std::vector<Notizbuch> notizbuecher,
                                                std::optional<std::string> aktuellesId) {
  notizbuecher_ = std::move(notizbuecher);
  aktuellesNotizbuchId_ = std::move(aktuellesId);
  neuZeichnen_();
  _speichernNotizen();
}

void KorvellaPageState::kategorieAnlegen(const std::string& name) {
  // A name that already exists, compared exactly, returns before anything is saved or drawn, so
  // repeated calls add no second category.
  if (std::any_of(kategorien_.begin(), kategorien_.end(),
                  [&](const Kategorie& k) { return k.name == name; }))
    return;
  Kategorie k;
  k.id = neueUuid();
  k.name = name;
  // A name known to _standardProdukte starts with its standard products; any other starts with an
  // empty product list.
  if (auto it = _standardProdukte.find(name); it != _standardProdukte.end())
    k.produkte = it->second;
  kategorien_.push_back(std::move(k));
  _speichernKategorien(Warten::ja);
  neuZeichnen_();
}

Aufgabe<NotizArtikelAntwort> KorvellaPageState::_artikelErstellenAusNotiz(NotizArtikelAufruf a,
                                                                          DuplikatFrage frage) {
  return notizArtikel_.erstellen(std::move(a), std::move(frage));
}

Aufgabe<void> KorvellaPageState::_notizbuchOeffnen() {
  const Lebenszeichen lebt = leben_.zeichen();
  auto seite = oberflaeche_.oeffneSeite(notizbuchEingaben());
  co_await seite;
  if (!lebt.da()) co_return;
  neuZeichnen_();
}

// Bundles what the notebook page reads and calls. Callbacks that reach into this state carry their
// own copy of lebt and do nothing once the state is gone.
NotizbuchEingaben KorvellaPageState::notizbuchEingaben() {
  const Lebenszeichen lebt = leben_.zeichen();
  return NotizbuchEingaben{
      notizbuecher_,
      aktuellesNotizbuchId_,
      [this, lebt](const Notiz& n) {
        if (lebt.lebt()) _notizHinzufuegen(n);
      },
      [this, lebt](const Notiz& n) {
        if (lebt.lebt()) _notizLoeschen(n);
      },
      [this, lebt](const Notiz& n) {
        if (lebt.lebt()) _notizBearbeiten(n);
      },
      [this, lebt](std::vector<Notizbuch> liste, std::optional<std::string> id) {
        if (lebt.lebt()) notizbuecherUebernehmen(std::move(liste), std::move(id));
      },
      supermaerkte_,
      kategorien_,
      [this, lebt](NotizArtikelAufruf a, DuplikatFrage f) -> Aufgabe<NotizArtikelAntwort> {
        // The caller awaits an answer in any case, so it gets a finished task with a
        // default-constructed one.
        if (!lebt.lebt()) return Aufgabe<NotizArtikelAntwort>::fertigMit(NotizArtikelAntwort{});
        return _artikelErstellenAusNotiz(std::move(a), std::move(f));
      },
      [this, lebt](const std::string& name) {
        if (lebt.lebt()) kategorieAnlegen(name);
      },
      [sprache = einstellungen_.aktuelleSprache()](std::string text) {
        return MlTranslator::translateToGerman(std::move(text), sprache);
      },
      [this, lebt] {
        if (lebt.lebt()) neuZeichnen_();
      },
      einstellungen_.aktuelleSprache(),
      einstellungen_.uebersetzungsModus(),
      einstellungen_.autokorrektur(),
  };
}

}  // namespace korvella
