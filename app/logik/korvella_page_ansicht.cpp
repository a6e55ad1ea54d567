// What the shopping-list page derives from its state on every redraw.
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "logik/app_einstellungen.hpp"
#include "logik/desktop_texte.hpp"
#include "logik/korvella_oberflaeche.hpp"
#include "logik/korvella_page_state.hpp"
#include "logik/listen_texte.hpp"
#include "logik/sprach_dialog.hpp"
#include "utils/ui_texte.hpp"
#include "utils/zahl_format.hpp"

namespace korvella {

// Falls back to the first supermarket when the selected id matches none, and gives null only when
// there are none. The pointer leads into _supermaerkte and holds until that list changes.
const Supermarkt* KorvellaPageState::ausgewaehlterSupermarkt() const {
  for (const auto& m : _supermaerkte)
    if (m.id == _ausgewaehlterSupermarktId) return &m;
  return _supermaerkte.empty() ? nullptr : &_supermaerkte.front();
}

Farbe KorvellaPageState::seitenFarbe() const {
  const Supermarkt* m = ausgewaehlterSupermarkt();
  return m ? _hexToColorSafe(m->farbe) : kStandardSeitenFarbe;
}

// Categories named in the supermarket's order come first, then the remaining ones as they lie in
// _kategorien. With A, B, C, D and the order C, X, A the result is C, A, B, D: X matches nothing
// and is skipped. The pointers lead into _kategorien and hold only until it changes.
std::vector<const Kategorie*> KorvellaPageState::_getSortierteKategorien() const {
  std::vector<const Kategorie*> alle;
  alle.reserve(_kategorien.size());
  for (const auto& k : _kategorien) alle.push_back(&k);

  // Exactly the selected id: a stale selection shows the stored order.
  const Supermarkt* m = nullptr;
  for (const auto& s : _supermaerkte)
    if (s.id == _ausgewaehlterSupermarktId) {
      m = &s;
      break;
    }
  if (!m || m->kategorieReihenfolge.empty()) return alle;

  std::vector<const Kategorie*> sortiert;
  sortiert.reserve(alle.size());
  const std::unordered_set<std::string> geordnet(m->kategorieReihenfolge.begin(),
                                                 m->kategorieReihenfolge.end());
  for (const auto& name : m->kategorieReihenfolge) {
    auto it =
        std::find_if(alle.begin(), alle.end(), [&](const Kategorie* k) { return k->name == name; });
    if (it != alle.end()) sortiert.push_back(*it);
  }
  for (const Kategorie* k : alle)
    if (!geordnet.contains(k->name)) sortiert.push_back(k);
  return sortiert;
}

// Groups by category name, so an article without one, or with a name that no category has now,
// lands under kOhneKategorie. A category without articles gets no key, which the lookups in
// gefilterteKategorien and sectionDaten allow for.
ArtikelJeKategorie KorvellaPageState::artikelJeKategorie() const {
  std::unordered_set<std::string> namen;
  for (const auto& k : _kategorien) namen.insert(k.name);
  ArtikelJeKategorie je;
  for (const auto& a : _artikel)
    je[a.kategorie && namen.contains(*a.kategorie) ? *a.kategorie : kOhneKategorie].push_back(&a);

  // Unlike the category order, this takes the supermarket with its fallback, so for a stale
  // selection the first one's article order applies.
  const Supermarkt* m = ausgewaehlterSupermarkt();
  if (!m || m->artikelReihenfolge.empty()) return je;
  std::unordered_map<std::string, std::size_t> position;
  // emplace keeps the first position if an id is listed twice.
  for (std::size_t i = 0; i < m->artikelReihenfolge.size(); ++i)
    position.emplace(m->artikelReihenfolge[i], i);
  // Articles the order does not name share the rank just past its end, and the stable sort leaves
  // them as they came. With the order a3, a1 the articles a1, a2, a3, a4 get the ranks 1, 2, 0, 2
  // and come out as a3, a1, a2, a4.
  const std::size_t ohne = m->artikelReihenfolge.size();
  auto rang = [&](const KorvellanItem* a) {
    auto it = position.find(a->id);
    return it == position.end() ? ohne : it->second;
  };
  for (auto& [name, liste] : je)
    std::stable_sort(
        liste.begin(), liste.end(),
        [&](const KorvellanItem* a, const KorvellanItem* b) { return rang(a) < rang(b); });
  return je;
}

// Keeps the order of `sortiert` and drops what the filter rejects. The tests go by the lists in
// `je` alone, so it has to be built from the current articles.
std::vector<const Kategorie*> KorvellaPageState::gefilterteKategorien(
    const std::vector<const Kategorie*>& sortiert, const ArtikelJeKategorie& je) const {
  auto behalten = [&](const Kategorie* k) {
    if (_kategorieFilter == KategorieFilter::alle) return true;
    auto it = je.find(k->name);
    // No key means no article, so every filter but alle drops the category.
    if (it == je.end()) return false;
    const auto& liste = it->second;
    switch (_kategorieFilter) {
      case KategorieFilter::mitArtikeln:
        return !liste.empty();
      case KategorieFilter::mitAusgewaehlten:
        return std::any_of(liste.begin(), liste.end(), [&](const KorvellanItem* a) {
          return _ausgewaehlteArtikel.contains(a->id);
        });
      case KategorieFilter::mitNichtErledigten:
        return std::any_of(liste.begin(), liste.end(),
                           [](const KorvellanItem* a) { return !a->istErledigt; });
      case KategorieFilter::alle:
        break;
    }
    return true;
  };
  std::vector<const Kategorie*> gefiltert;
  for (const Kategorie* k : sortiert)
    if (behalten(k)) gefiltert.push_back(k);
  // Articles without category only when there are any, after every category.
  if (je.contains(kOhneKategorie) && behalten(&ohneKategorie()))
    gefiltert.push_back(&ohneKategorie());
  return gefiltert;
}

// Sums the whole article list, done or not and whatever the filter hides. A missing price counts
// as zero: two pieces at 1.50 plus three without a price make 3.00.
double KorvellaPageState::gesamtpreis() const {
  double summe = 0;
  for (const auto& a : _artikel) summe += a.preis.value_or(0.0) * static_cast<double>(a.anzahl);
  return summe;
}

std::string KorvellaPageState::gesamtText() const {
  return gesamtTextFuer(gesamtpreis(), einstellungen_.aktuelleSprache());
}

// Filtering takes the sorted categories and the grouped articles as input, so both are filled
// before it. The result holds pointers into the state's lists and has to be derived anew after a
// change to them.
ListenAnsicht KorvellaPageState::ansicht() const {
  ListenAnsicht a;
  a.supermarkt = ausgewaehlterSupermarkt();
  a.farbe = seitenFarbe();
  a.sortierteKategorien = _getSortierteKategorien();
  a.artikelJeKategorie = artikelJeKategorie();
  a.gefilterteKategorien = gefilterteKategorien(a.sortierteKategorien, a.artikelJeKategorie);
  a.gesamt = gesamtpreis();
  return a;
}

KategorieSectionDaten KorvellaPageState::sectionDaten(const Kategorie& kategorie,
                                                      const ArtikelJeKategorie& je) const {
  KategorieSectionEingaben e;
  e.kategorie = &kategorie;
  if (auto it = je.find(kategorie.name); it != je.end()) e.artikel = it->second;
  e.seitenFarbe = seitenFarbe();
  e.auswahlModus = _auswahlModus;
  // Passed by address, so the section data is worked out from the live set of selected ids, not
  // from a copy.
  e.ausgewaehlteArtikel = &_ausgewaehlteArtikel;
  e.nurNichtErledigte = _kategorieFilter == KategorieFilter::mitNichtErledigten;
  e.produktChipsAnzeigen = einstellungen_.produktChipsAnzeigen();
  e.chipsSortierung = einstellungen_.chipsSortierung();
  return kategorieSectionDaten(e);
}

std::vector<SupermarktChip> KorvellaPageState::supermarktChips() const {
  std::vector<SupermarktChip> chips;
  chips.reserve(_supermaerkte.size());
  // Marks a chip by the exact id, without the fallback of ausgewaehlterSupermarkt.
  for (const auto& m : _supermaerkte)
    chips.push_back({m.id, m.name, _hexToColorSafe(m.farbe), m.id == _ausgewaehlterSupermarktId});
  return chips;
}

AppBarDaten KorvellaPageState::appBar() const {
  AppBarDaten a;
  a.farbe = seitenFarbe();
  a.flaggenKnopf = einstellungen_.spracheToggleSichtbar() && einstellungen_.mehrsprachig();
  a.flagge = sprachFlagge(einstellungen_.aktuelleSprache());
  a.flaggenTooltip = sprachName(einstellungen_.aktuelleSprache());
  const Supermarkt* m = ausgewaehlterSupermarkt();
  a.supermarktName = m ? m->name : std::string();
  a.bildschirmAn = einstellungen_.bildschirmAn();
  // The lamp icon shows the present state, while the selection icon below shows what a press will
  // do.
  a.wachIcon = a.bildschirmAn ? "lightbulb" : "lightbulb_outline";
  a.wachTooltip = a.bildschirmAn ? kTooltipBildschirmAn : kTooltipBildschirmAus;
  a.auswahlIcon = _auswahlModus ? "close" : "checklist";
  a.auswahlTooltip = _auswahlModus ? kTooltipAuswahlBeenden : kTooltipArtikelAuswaehlen;
  return a;
}

std::optional<std::string> KorvellaPageState::uebersetzungsBanner() const {
  if (!_uebersetzungLaeuft) return std::nullopt;
  const std::string& s = einstellungen_.aktuelleSprache();
  if (s == "de") return "\u00DCbersetze Artikel...";
  if (s == "pl") return "T\u0142umaczenie artyku\u0142\u00F3w...";
  if (s == "en") return "Translating articles...";
  if (s == "cs") return "P\u0159ekl\u00E1d\u00E1m produkty...";
  // Every other language code ends here, with the Dutch text.
  return "Artikelen vertalen...";
}

std::vector<FilterEintrag> KorvellaPageState::filterEintraege() const {
  // The order of this table is the order of the returned entries; the second value is the key of
  // the entry's text.
  const std::pair<KategorieFilter, const char*> eintraege[] = {
      {KategorieFilter::alle, "alle_kategorien"},
      {KategorieFilter::mitArtikeln, "mit_artikeln"},
      {KategorieFilter::mitAusgewaehlten, "mit_ausgewaehlten"},
      {KategorieFilter::mitNichtErledigten, "mit_nicht_erledigten"},
  };
  std::vector<FilterEintrag> liste;
  for (const auto& [filter, key] : eintraege)
    liste.push_back({filter, text(key), filter == _kategorieFilter});
  return liste;
}

// Built from the state on each call, so entries such as undo or moving come and go with what is
// possible at that moment.
std::vector<MenueEintrag> KorvellaPageState::hauptMenue() const {
  std::vector<MenueEintrag> m;
  auto eintrag = [&](const char* key, const char* wert, const char* icon, bool rot = false) {
    m.push_back({false, wert, text(key), icon, rot});
  };
  // The pages of a group; an entry can be chosen once its page is there.
  auto seitenDer = [&](MenueGruppe gruppe) {
    // Walks the whole page table, so a page entered there with this group shows up in the menu
    // without a change here.
    for (const SeitenBeschreibung* s : seiten::kSeiten)
      if (s->menue == gruppe)
        m.push_back({false, std::string(s->id), text(std::string(s->menueText)), std::string(s->icon), false,
                     oberflaeche_.seiteVorhanden(s->id)});
  };
  auto trenner = [&] { m.push_back({true, "", "", "", false}); };
  eintrag("hilfe", menue::kHilfe, "help");
  seitenDer(MenueGruppe::verwalten);
  trenner();
  // Only while there is something to take back.
  if (kannRueckgaengig()) eintrag("rueckgaengig", menue::kRueckgaengig, "undo");
  eintrag("alle_erledigen", menue::kAlleErledigen, "done_all");
  eintrag("alle_loeschen", menue::kAlleLoeschen, "delete_sweep", true);
  eintrag("alles_zuruecksetzen", menue::kAllesZuruecksetzen, "restart_alt", true);
  if (std::any_of(_artikel.begin(), _artikel.end(),
                  [](const KorvellanItem& a) { return !a.istErledigt; }))
    eintrag("nicht_erledigte_auswaehlen", menue::kNichtErledigte, "check_box");
  // Moving needs a second supermarket as its target.
  if (_supermaerkte.size() >= 2)
    eintrag("artikel_verschieben_menu", menue::kVerschieben, "drive_file_move");
  trenner();
  // Without listenAustausch both exchange entries stay in the menu but cannot be chosen.
  m.push_back({false, menue::kArtikelImport, text("daten_importieren"), "download", false,
               static_cast<bool>(listenAustausch)});
  m.push_back({false, menue::kArtikelExport, text("daten_exportieren"), "upload", false,
               static_cast<bool>(listenAustausch)});
  trenner();
  eintrag("sprache", menue::kSprache, "language");
  seitenDer(MenueGruppe::einstellungen);
  trenner();
  // The label comes from desktopText in the current language, not from text() as with the other
  // entries.
  m.push_back({false, menue::kDrucken,
               desktopText(DesktopText::drucken, einstellungen_.aktuelleSprache()), "print",
               false, true});
  return m;
}

// Selection mode takes the panel over with the move button and its count, as in "Verschieben (3)";
// with nothing selected the button is there but inactive. Otherwise the panel carries the total,
// and only above zero, so a list without prices shows none.
UnteresPanel KorvellaPageState::unteresPanel() const {
  UnteresPanel p;
  if (_auswahlModus) {
    p.sichtbar = true;
    p.verschiebenKnopf = true;
    p.verschiebenAktiv = !_ausgewaehlteArtikel.empty();
    p.text = "Verschieben (" + std::to_string(_ausgewaehlteArtikel.size()) + ")";
    return p;
  }
  p.sichtbar = gesamtpreis() > 0;
  if (p.sichtbar) p.text = gesamtText();
  return p;
}

}  // namespace korvella
