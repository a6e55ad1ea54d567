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

Notizbuch* KorvellaPageState::_aktuellesNotizbuch() {
  if (!_aktuellesNotizbuchId) return nullptr;
  for (auto& b : _notizbuecher)
    if (b.id == *_aktuellesNotizbuchId) return &b;
  return nullptr;
}

void KorvellaPageState::_notizHinzufuegen(const Notiz& notiz) {
  Notizbuch* b = _aktuellesNotizbuch();
  if (!b) return;
  b->notizen.insert(b->notizen.begin(), notiz);
  b->geaendertAm = jetzt();
  neuZeichnen_();
  _speichernNotizen();
}

void KorvellaPageState::_notizLoeschen(const Notiz& notiz) {
  Notizbuch* b = _aktuellesNotizbuch();
  if (!b) return;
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
  if (it != b->notizen.end()) {
    *it = notiz;
    b->geaendertAm = jetzt();
  }
  neuZeichnen_();
  _speichernNotizen();
}

void KorvellaPageState::notizbuecherUebernehmen(std::vector<Notizbuch> notizbuecher,
                                                std::optional<std::string> aktuellesId) {
  _notizbuecher = std::move(notizbuecher);
  _aktuellesNotizbuchId = std::move(aktuellesId);
  neuZeichnen_();
  _speichernNotizen();
}

void KorvellaPageState::kategorieAnlegen(const std::string& name) {
  if (std::any_of(_kategorien.begin(), _kategorien.end(),
                  [&](const Kategorie& k) { return k.name == name; }))
    return;
  Kategorie k;
  k.id = neueUuid();
  k.name = name;
  if (auto it = _standardProdukte.find(name); it != _standardProdukte.end())
    k.produkte = it->second;
  _kategorien.push_back(std::move(k));
  _speichernKategorien(Warten::ja);
  neuZeichnen_();
}

Aufgabe<NotizArtikelAntwort> KorvellaPageState::_artikelErstellenAusNotiz(NotizArtikelAufruf a,
                                                                          DuplikatFrage frage) {
  const Lebenszeichen lebt = leben_.zeichen();
  const std::string sprache = einstellungen_.aktuelleSprache();

  // 1. The standard product: by the German text first, then by the name as written.
  const std::string suchName = a.originalText ? *a.originalText : a.name;
  auto produkt = sucheStandardProduktInKategorien(suchName, _kategorien, true);
  if (!produkt && a.originalText) produkt = sucheStandardProduktInKategorien(a.name, _kategorien, true);
  const std::string kategorie = produkt ? produkt->kategorie : a.kategorie;

  // 3. Translations.
  TextMap uebersetzungen;
  if (produkt) {
    uebersetzungen = produkt->uebersetzungen;
    if (!uebersetzungen.contains("de")) uebersetzungen["de"] = produkt->deutscherName;
  }
  if (a.originalText && !a.originalText->empty() && a.quelleSprache) {
    if (!uebersetzungen.contains(*a.quelleSprache)) uebersetzungen[*a.quelleSprache] = a.name;
    if (!uebersetzungen.contains("de")) uebersetzungen["de"] = *a.originalText;
  }

  // 4. The languages still missing, online.
  if (einstellungen_.uebersetzungsModus() == "online") {
    const std::string deutsch =
        produkt ? produkt->deutscherName : (a.originalText ? *a.originalText : a.name);
    static const char* const kSprachen[] = {"pl", "en", "cs", "nl"};
    const bool fehlt = std::any_of(std::begin(kSprachen), std::end(kSprachen),
                                   [&](const char* s) { return !uebersetzungen.contains(s); });
    if (fehlt) {
      _uebersetzungLaeuft = true;
      neuZeichnen_();
      auto pause = warte(100ms);
      co_await pause;
      if (!lebt.lebt()) co_return NotizArtikelAntwort{};
      for (const char* s : kSprachen) {
        if (uebersetzungen.contains(s)) continue;
        auto anfrage = MlTranslator::translate(deutsch, s);
        const auto antwort = co_await anfrage;
        if (!lebt.lebt()) co_return NotizArtikelAntwort{};
        if (!antwort) continue;
        const std::string rein = ohneTags(*antwort);
        if (!rein.empty()) uebersetzungen[s] = rein;
      }
      _uebersetzungLaeuft = false;
      neuZeichnen_();
    }
  }

  // 5. The article.
  KorvellanItem neu;
  neu.id = neueUuid();
  neu.name = produkt ? produkt->deutscherName : suchName;
  neu.anzahl = a.anzahl;
  neu.istErledigt = false;
  neu.kategorie = kategorie;
  neu.menge = a.menge;
  neu.einheit = a.einheit;
  // A German entry equal to the name says nothing and would hide the table's spelling
  // ("Aepfel" is shown as "Äpfel").
  if (const auto* de = uebersetzungen.get("de"); de && *de == neu.name) uebersetzungen.erase("de");
  if (!uebersetzungen.empty()) neu.nameTranslations = uebersetzungen;

  std::string supermarktName;
  for (const auto& m : _supermaerkte)
    if (m.id == a.supermarktId) supermarktName = m.name;
  if (supermarktName.empty() && !_supermaerkte.empty()) supermarktName = _supermaerkte.front().name;

  auto fragen = [&](const KorvellanItem& duplikat) {
    const std::string katName = duplikat.kategorie ? *duplikat.kategorie : kategorie;
    // The names as the list shows them ("Äpfel"), not as they are stored ("Aepfel").
    return frage(duplikatDialog(sprache, UiUebersetzer::translateArticle(duplikat.name, duplikat.nameTranslations),
                                duplikat.anzahl, a.anzahl, supermarktName, katName));
  };

  // 6. The shown supermarket: its list on the screen.
  if (a.supermarktId == _ausgewaehlterSupermarktId) {
    auto duplikat = findeDuplikat(_artikel, suchName, true, a.einheit, a.menge);
    if (duplikat == _artikel.end()) {
      _artikel.push_back(neu);
      neuZeichnen_();
      _speichernArtikel();
      co_return NotizArtikelAntwort{true, true, neu, std::nullopt};
    }
    if (!oberflaeche_.istAngezeigt() || !frage) co_return NotizArtikelAntwort{};
    const std::string id = duplikat->id;
    auto dialog = fragen(*duplikat);
    const DuplikatWahl wahl = co_await dialog;
    if (!lebt.lebt()) co_return NotizArtikelAntwort{};
    // The list may have changed while the dialog was open.
    KorvellanItem* d = finde_(id);
    if (wahl.art == DuplikatWahl::Art::abbrechen || !d) co_return NotizArtikelAntwort{};
    if (wahl.art == DuplikatWahl::Art::hinzufuegen) {
      d->anzahl += wahl.anzahl;
      neuZeichnen_();
      _speichernArtikel();
    }
    co_return NotizArtikelAntwort{true, false, *d, std::nullopt};
  }

  // 7. Another supermarket: its stored list, untouched when it cannot be read.
  const std::string beschaedigt =
      listenText(ListenText::listeBeschaedigt, sprache, supermarktName);
  GeleseneArtikel gelesen = leseArtikelliste(a.supermarktId);
  if (gelesen.fehler) co_return NotizArtikelAntwort{false, false, std::nullopt, beschaedigt};
  auto duplikat = findeDuplikat(gelesen.artikel, suchName, false, std::nullopt, std::nullopt);
  if (duplikat == gelesen.artikel.end()) {
    gelesen.artikel.push_back(neu);
    if (!schreibeArtikelliste_(a.supermarktId, gelesen.artikel)) co_return NotizArtikelAntwort{};
    co_return NotizArtikelAntwort{true, true, neu, std::nullopt};
  }
  if (!oberflaeche_.istAngezeigt() || !frage) co_return NotizArtikelAntwort{};
  const std::string id = duplikat->id;
  const KorvellanItem gezeigt = *duplikat;
  auto dialog = fragen(gezeigt);
  const DuplikatWahl wahl = co_await dialog;
  if (!lebt.lebt() || wahl.art == DuplikatWahl::Art::abbrechen) co_return NotizArtikelAntwort{};
  if (wahl.art == DuplikatWahl::Art::beibehalten)
    co_return NotizArtikelAntwort{true, false, gezeigt, std::nullopt};
  // Read again: the list may have been written while the dialog was open.
  GeleseneArtikel jetzt = leseArtikelliste(a.supermarktId);
  if (jetzt.fehler) co_return NotizArtikelAntwort{false, false, std::nullopt, beschaedigt};
  auto d = std::find_if(jetzt.artikel.begin(), jetzt.artikel.end(),
                        [&](const KorvellanItem& x) { return x.id == id; });
  if (d == jetzt.artikel.end()) co_return NotizArtikelAntwort{};
  d->anzahl += wahl.anzahl;
  const KorvellanItem ergebnis = *d;
  if (!schreibeArtikelliste_(a.supermarktId, jetzt.artikel)) co_return NotizArtikelAntwort{};
  co_return NotizArtikelAntwort{true, false, ergebnis, std::nullopt};
}

Aufgabe<void> KorvellaPageState::_notizbuchOeffnen() {
  const Lebenszeichen lebt = leben_.zeichen();
  auto seite = oberflaeche_.oeffneSeite(notizbuchEingaben());
  co_await seite;
  if (!lebt.da()) co_return;
  neuZeichnen_();
}

NotizbuchEingaben KorvellaPageState::notizbuchEingaben() {
  const Lebenszeichen lebt = leben_.zeichen();
  return NotizbuchEingaben{
      _notizbuecher,
      _aktuellesNotizbuchId,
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
      _supermaerkte,
      _kategorien,
      [this, lebt](NotizArtikelAufruf a, DuplikatFrage f) -> Aufgabe<NotizArtikelAntwort> {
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
