/*
 * Converts a list article to VTODO text and back with libical. On the way in, vtodoLesen copies
 * what it needs out of the parsed text into a GelesenesTodo, and artikelAusTodo builds the article
 * from that, going through summaryUebernehmen when the SUMMARY was edited. On the way out,
 * vtodoSchreiben edits or creates the calendar, and zeigtArtikel tells whether a task already
 * matches. summaryZeile and eigeneZeileTeilen are two halves of one line format and have to change
 * together.
 */
#include "logik/sync/vtodo.hpp"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <glib.h>
#include <libical/ical.h>

#include "logik/artikel_eingabe.hpp"
#include "logik/base64.hpp"
#include "logik/notiz_artikel.hpp"
#include "logik/ui_uebersetzer.hpp"
#include "models/json_parsen.hpp"

namespace korvella::sync {

namespace {

// Freeing a component frees its children too, so a VTODO pointer taken from a calendar is valid
// only while the owning Komponente lives.
struct KomponenteFrei {
  void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Komponente = std::unique_ptr<icalcomponent, KomponenteFrei>;

icaltimezone* utc() { return icaltimezone_get_utc_timezone(); }

// The task inside a parsed text: the calendar's first VTODO, or the text itself when it is one.
icalcomponent* todoIn(icalcomponent* c) {
  // Null arrives here when the parser gave nothing or vtodoSchreiben dropped the old calendar.
  if (!c) return nullptr;
  if (icalcomponent_isa(c) == ICAL_VTODO_COMPONENT) return c;
  return icalcomponent_get_first_component(c, ICAL_VTODO_COMPONENT);
}

// Absent and empty text become the same "none", so callers need not tell them apart.
std::optional<std::string> leerAlsKeins(const char* t) {
  if (!t || !*t) return std::nullopt;
  return std::string(t);
}

// The upper bound matches the three digits eigeneZeileTeilen accepts before " x "; 0 and negative
// counts become 1.
long long anzahlBegrenzt(long long n) { return std::clamp(n, 1LL, 999LL); }

std::optional<Mengeneinheit> einheitAusAbkuerzung(std::string_view abk) {
  for (Mengeneinheit e : kAlleMengeneinheiten)
    if (einheitAbkuerzung(e) == abk) return e;
  return std::nullopt;
}

std::optional<double> zahlLesen(const std::string& t) {
  // Keeps out signs, exponents, "inf" and hex forms, which g_ascii_strtod would accept. The
  // decimal sign is a point in every locale.
  if (t.empty() || t.find_first_not_of("0123456789.") != std::string::npos) return std::nullopt;
  char* ende = nullptr;
  const double d = g_ascii_strtod(t.c_str(), &ende);
  // Leftover text means no number: "1.2.3" stops at the second point, and a lone "." converts
  // nothing.
  if (!ende || *ende) return std::nullopt;
  return d;
}

// Our own line, split: "2 x " count, the name, " 1.50 kg" quantity.
struct EigeneZeile {
  // None when the line has no count prefix, which summaryUebernehmen treats differently from an
  // explicit 1.
  std::optional<long long> anzahl;
  std::string name;
  // The quantity as it stood in the line, for comparison with mengeString(); set together with
  // menge and einheit or not at all.
  std::optional<std::string> mengeText;
  std::optional<double> menge;
  std::optional<Mengeneinheit> einheit;
};

// "2 x Äpfel 1.50 kg" gives count 2, then the last two spaces of "Äpfel 1.50 kg" cut off "1.50"
// and "kg", leaving the name "Äpfel". Whatever does not fit the format stays in the name.
EigeneZeile eigeneZeileTeilen(std::string_view zeile) {
  EigeneZeile z;
  std::string rest(zeile);
  const auto x = rest.find(" x ");
  // Only one to three digits before the first " x " are a count: "12 x Eier" is split, "1000 x
  // Eier" is all name. The limit also keeps atoll within range.
  if (x != std::string::npos && x >= 1 && x <= 3 &&
      rest.find_first_not_of("0123456789") == x) {
    z.anzahl = std::atoll(rest.substr(0, x).c_str());
    rest = rest.substr(x + 3);
  }
  const auto letzte = rest.rfind(' ');
  // With a space at position 0, letzte - 1 would be -1 and the second search would cover the whole
  // text again.
  if (letzte != std::string::npos && letzte > 0) {
    const auto vorletzte = rest.rfind(' ', letzte - 1);
    // Two spaces are required, so "1.50 kg" on its own remains a name.
    if (vorletzte != std::string::npos) {
      const std::string zahl = rest.substr(vorletzte + 1, letzte - vorletzte - 1);
      const auto einheit = einheitAusAbkuerzung(std::string_view(rest).substr(letzte + 1));
      const auto menge = zahlLesen(zahl);
      // Both parts must be valid, otherwise a name that merely ends in a number and a word would
      // lose its tail.
      if (einheit && menge) {
        z.mengeText = rest.substr(vorletzte + 1);
        z.menge = menge;
        z.einheit = einheit;
        rest = rest.substr(0, vorletzte);
      }
    }
  }
  z.name = rest;
  return z;
}

// The category a note line would get: the standard product's, else the first one.
std::optional<StandardProduktInfo> produktZu(const std::string& name,
                                             const std::vector<Kategorie>& kategorien) {
  return sucheStandardProduktInKategorien(name, kategorien, true);
}

void nameAusProdukt(KorvellanItem& a, const std::string& gelesen,
                    const std::optional<StandardProduktInfo>& produkt) {
  a.name = produkt ? produkt->deutscherName : gelesen;
  // The old translations belong to the previous name and would otherwise still be displayed for
  // the new one.
  a.nameTranslations.reset();
  if (!produkt) return;
  // A German entry equal to the name adds nothing and is left out; if no entry remains, the
  // article keeps no map at all.
  TextMap t;
  for (const auto& [sprache, text] : produkt->uebersetzungen)
    if (!(sprache == "de" && text == a.name)) t[sprache] = text;
  if (!t.empty()) a.nameTranslations = std::move(t);
}

// A SUMMARY changed in a tasks app, applied to the article it showed before.
void summaryUebernehmen(const std::string& summary, KorvellanItem& a,
                        const std::string& alterName, const std::vector<Kategorie>& kategorien) {
  const EigeneZeile z = eigeneZeileTeilen(summary);
  // A count prefix or an unchanged name marks the line as still in our format. With "2 x Äpfel"
  // before, "3 x Äpfel" sets the count to 3 and "Äpfel" sets it to 1, while "Birnen" goes on to
  // the note-line reading below. alterName is the displayed name, so a translated name that still
  // matches leaves the stored one alone.
  if (z.anzahl || z.name == alterName) {
    a.anzahl = anzahlBegrenzt(z.anzahl.value_or(1));
    // In our format a missing quantity means it was deleted from the line.
    if (!z.mengeText) {
      a.menge.reset();
      a.einheit.reset();
    } else if (*z.mengeText != a.mengeString()) {
      // Reached only if the quantity text differs, so an untouched quantity keeps its stored value
      // instead of being reread from its printed form.
      a.menge = z.menge;
      a.einheit = z.einheit;
    }
    // A new name is taken as typed, without a product lookup, and loses the old translations. An
    // empty one, as from "2 x  1.50 kg" with a doubled space, keeps the old name.
    if (z.name != alterName && !z.name.empty()) {
      a.name = z.name;
      a.nameTranslations.reset();
    }
    return;
  }
  // Anything else is read as a note line would be.
  const GeleseneZeile g = zeileLesen(summary, std::nullopt);
  a.anzahl = anzahlBegrenzt(g.anzahl);
  a.einheit = g.einheit;
  a.menge = g.menge;
  const std::string form = namensForm(g.name);
  // If the name still matches the shown or the stored one in its namensForm, the article keeps its
  // name and translations.
  if (g.name.empty() || form == namensForm(alterName) || form == namensForm(a.name)) return;
  nameAusProdukt(a, g.name, produktZu(g.name, kategorien));
}

}  // namespace

std::string summaryZeile(const KorvellanItem& a, std::string_view anzeigeName) {
  // A count of 1 is not written, so readers of the line take a missing count as 1.
  std::string z;
  if (a.anzahl > 1) z = std::to_string(a.anzahl) + " x ";
  z += anzeigeName;
  const std::string menge = a.mengeString();
  if (!menge.empty()) z += " " + menge;
  return z;
}

std::string anzeigeNameAktuell(const KorvellanItem& a) {
  // Depends on the current interface language, so the same article may give another name after a
  // language switch.
  return UiUebersetzer::translateArticle(a.name, a.nameTranslations);
}

std::optional<GelesenesTodo> vtodoLesen(std::string_view ics, std::string* grund) {
  auto scheitern = [&](const char* warum) -> std::optional<GelesenesTodo> {
    if (grund) *grund = warum;
    return std::nullopt;
  };
  const std::string text(ics);
  // Parsing goes through c_str(), which would silently end at the NUL and read only part of the
  // task.
  if (text.find('\0') != std::string::npos) return scheitern("the task holds a NUL byte");
  Komponente cal(icalparser_parse_string(text.c_str()));
  icalcomponent* todo = todoIn(cal.get());
  if (!todo) return scheitern("no task in the calendar text");
  const char* uid = icalcomponent_get_uid(todo);
  if (!uid || !*uid) return scheitern("a task without UID");

  // libical's strings belong to cal, which is freed on return, so everything is copied.
  GelesenesTodo t;
  t.uid = uid;
  if (const char* s = icalcomponent_get_summary(todo)) t.summary = s;
  t.beschreibung = leerAlsKeins(icalcomponent_get_description(todo));
  // Order matters: artikelAusTodo and zeigtArtikel take the first entry as the article's category.
  for (icalproperty* p = icalcomponent_get_first_property(todo, ICAL_CATEGORIES_PROPERTY); p;
       p = icalcomponent_get_next_property(todo, ICAL_CATEGORIES_PROPERTY))
    if (const char* k = icalproperty_get_categories(p); k && *k) t.kategorien.emplace_back(k);

  const icalproperty_status status = icalcomponent_get_status(todo);
  // An existing STATUS decides alone: NEEDS-ACTION at 100 percent is still open. Only without it
  // do a COMPLETED date or 100 percent count as done.
  if (icalcomponent_get_first_property(todo, ICAL_STATUS_PROPERTY)) {
    t.erledigt = status == ICAL_STATUS_COMPLETED;
  } else {
    icalproperty* prozent = icalcomponent_get_first_property(todo, ICAL_PERCENTCOMPLETE_PROPERTY);
    t.erledigt = icalcomponent_get_first_property(todo, ICAL_COMPLETED_PROPERTY) ||
                 (prozent && icalproperty_get_percentcomplete(prozent) >= 100);
  }

  if (icalproperty* p = icalcomponent_get_first_property(todo, ICAL_LASTMODIFIED_PROPERTY)) {
    t.geaendertAm = icaltime_as_timet_with_zone(icalproperty_get_lastmodified(p), utc());
  } else if (icalproperty* d = icalcomponent_get_first_property(todo, ICAL_DTSTAMP_PROPERTY)) {
    t.geaendertAm = icaltime_as_timet_with_zone(icalproperty_get_dtstamp(d), utc());
  }

  for (icalproperty* p = icalcomponent_get_first_property(todo, ICAL_X_PROPERTY); p;
       p = icalcomponent_get_next_property(todo, ICAL_X_PROPERTY)) {
    const char* name = icalproperty_get_x_name(p);
    // iCalendar property names are case-insensitive, and a server may change their case.
    if (!name || g_ascii_strcasecmp(name, kArtikelEigenschaft) != 0) continue;
    const char* wert = icalproperty_get_x(p);
    const auto json = wert ? base64::dekodieren(wert) : std::nullopt;
    const auto j = json ? jsonParsenOderNichts(*json) : std::nullopt;
    // Only the first property with our name is considered, even if it is unreadable.
    if (!j) break;
    try {
      KorvellanItem a = KorvellanItem::fromJson(j->at("artikel"));
      // Read before anything is assigned, so a missing line leaves both artikel and eigeneSummary
      // unset.
      const std::string zeile = j->at("summary").get<std::string>();
      // A task copied under a new UID still carries the original's property, which must not speak
      // for the copy.
      if (a.id == t.uid) {
        t.artikel = std::move(a);
        t.eigeneSummary = zeile;
      }
    } catch (const std::exception&) {
      // A damaged property counts as none: the visible fields still carry the article.
    }
    break;
  }
  return t;
}

std::string vtodoSchreiben(const KorvellanItem& a, std::string_view anzeigeName,
                           std::int64_t geaendertAm, const std::optional<std::string>& bisher) {
  Komponente cal;
  icalcomponent* todo = nullptr;
  if (bisher && bisher->find('\0') == std::string::npos) {
    cal.reset(icalparser_parse_string(bisher->c_str()));
    // The whole of cal is written out at the end, so a bare VTODO cannot serve as the base and a
    // new calendar is made.
    if (cal && icalcomponent_isa(cal.get()) != ICAL_VCALENDAR_COMPONENT) cal.reset();
    todo = todoIn(cal.get());
  }
  // Also taken when the old calendar holds no task; the reset then frees that calendar.
  if (!todo) {
    cal.reset(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(cal.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(cal.get(), icalproperty_new_prodid("-//korvella//korvella//DE"));
    todo = icalcomponent_new(ICAL_VTODO_COMPONENT);
    icalcomponent_add_component(cal.get(), todo);
  }
  // Ours are replaced; everything else a tasks app put there stays.
  for (icalproperty_kind art :
       {ICAL_UID_PROPERTY, ICAL_SUMMARY_PROPERTY, ICAL_DESCRIPTION_PROPERTY, ICAL_STATUS_PROPERTY,
        ICAL_COMPLETED_PROPERTY, ICAL_PERCENTCOMPLETE_PROPERTY, ICAL_CATEGORIES_PROPERTY,
        ICAL_LASTMODIFIED_PROPERTY, ICAL_DTSTAMP_PROPERTY, ICAL_X_PROPERTY}) {
    // Collected first, because removing a property during the walk would disturb the component's
    // own iterator.
    std::vector<icalproperty*> weg;
    for (icalproperty* p = icalcomponent_get_first_property(todo, art); p;
         p = icalcomponent_get_next_property(todo, art)) {
      if (art == ICAL_X_PROPERTY) {
        const char* name = icalproperty_get_x_name(p);
        // X- properties of other programs stay.
        if (!name || g_ascii_strcasecmp(name, kArtikelEigenschaft) != 0) continue;
      }
      weg.push_back(p);
    }
    for (icalproperty* p : weg) {
      // Removing only detaches the property; freeing it is up to the caller.
      icalcomponent_remove_property(todo, p);
      icalproperty_free(p);
    }
  }

  // DTSTAMP is the moment of writing, LAST-MODIFIED the article's change time; vtodoLesen prefers
  // the latter.
  const icaltimetype jetzt = icaltime_current_time_with_zone(utc());
  const icaltimetype geaendert =
      icaltime_from_timet_with_zone(static_cast<time_t>(geaendertAm), 0, utc());
  icalcomponent_add_property(todo, icalproperty_new_uid(a.id.c_str()));
  icalcomponent_add_property(todo, icalproperty_new_dtstamp(jetzt));
  icalcomponent_add_property(todo, icalproperty_new_lastmodified(geaendert));
  icalcomponent_add_property(
      todo, icalproperty_new_summary(summaryZeile(a, anzeigeName).c_str()));
  if (a.bemerkung && !a.bemerkung->empty())
    icalcomponent_add_property(todo, icalproperty_new_description(a.bemerkung->c_str()));
  if (a.kategorie && !a.kategorie->empty())
    icalcomponent_add_property(todo, icalproperty_new_categories(a.kategorie->c_str()));
  // The old completion properties are already gone, so a reopened task keeps no COMPLETED date or
  // percentage.
  if (a.istErledigt) {
    icalcomponent_add_property(todo, icalproperty_new_status(ICAL_STATUS_COMPLETED));
    icalcomponent_add_property(todo, icalproperty_new_completed(geaendert));
    icalcomponent_add_property(todo, icalproperty_new_percentcomplete(100));
  } else {
    icalcomponent_add_property(todo, icalproperty_new_status(ICAL_STATUS_NEEDSACTION));
  }
  // The line is built exactly as for SUMMARY above, so any later difference between the two shows
  // an edit elsewhere.
  const Json eigenJson{{"artikel", a.toJson()}, {"summary", summaryZeile(a, anzeigeName)}};
  icalproperty* eigen = icalproperty_new_x(base64::kodieren(eigenJson.dump()).c_str());
  icalproperty_set_x_name(eigen, kArtikelEigenschaft);
  icalcomponent_add_property(todo, eigen);

  char* text = icalcomponent_as_ical_string_r(cal.get());
  std::string ergebnis = text ? text : "";
  // The _r variant hands the buffer to the caller, who must release it.
  icalmemory_free_buffer(text);
  return ergebnis;
}

bool zeigtArtikel(const GelesenesTodo& t, const KorvellanItem& a, std::string_view anzeigeName) {
  const std::optional<std::string> kategorie =
      t.kategorien.empty() ? std::nullopt : std::optional(t.kategorien.front());
  // vtodoSchreiben writes no property for an empty text, so empty and absent have to compare as
  // equal.
  const auto leer = [](const std::optional<std::string>& s) { return !s || s->empty(); };
  const bool kategorieGleich =
      (leer(kategorie) && leer(a.kategorie)) || (kategorie && a.kategorie && *kategorie == *a.kategorie);
  const bool bemerkungGleich = (leer(t.beschreibung) && leer(a.bemerkung)) ||
                               (t.beschreibung && a.bemerkung && *t.beschreibung == *a.bemerkung);
  // Comparing the embedded article is not enough, since a tasks app can change the visible fields
  // and leave our property as it was.
  return t.artikel && *t.artikel == a && t.summary == summaryZeile(a, anzeigeName) &&
         t.erledigt == a.istErledigt && kategorieGleich && bemerkungGleich;
}

KorvellanItem artikelAusTodo(const GelesenesTodo& t, const std::optional<KorvellanItem>& basis,
                             const std::vector<Kategorie>& kategorien, AnzeigeName anzeige) {
  const std::optional<KorvellanItem>& start = t.artikel ? t.artikel : basis;
  KorvellanItem a;
  if (start) {
    a = *start;
    // basis may carry another id; the task's UID decides.
    a.id = t.uid;
    // The line as written with the article (perhaps in another interface language); only a line
    // changed since then is read.
    const std::string geschrieben = t.artikel ? t.eigeneSummary : summaryZeile(a, anzeige(a));
    // If "2 x Äpfel" was written and the task now says "3 x Äpfel", only the line's values are
    // applied; fields it does not show, such as the price, come from the start.
    if (t.summary != geschrieben)
      summaryUebernehmen(eingabe::getrimmt(t.summary), a,
                         eigeneZeileTeilen(geschrieben).name, kategorien);
  } else {
    // Made in a tasks app: read like a note line.
    a.id = t.uid;
    const GeleseneZeile g = zeileLesen(eingabe::getrimmt(t.summary), std::nullopt);
    const auto produkt = produktZu(g.name, kategorien);
    nameAusProdukt(a, g.name, produkt);
    // When the reading leaves no name, the whole trimmed line serves as one.
    if (a.name.empty()) a.name = eingabe::getrimmt(t.summary);
    a.anzahl = anzahlBegrenzt(g.anzahl);
    a.einheit = g.einheit;
    a.menge = g.menge;
    // A preliminary choice: a category in the task itself replaces it below.
    if (produkt)
      a.kategorie = produkt->kategorie;
    else if (!kategorien.empty())
      a.kategorie = kategorien.front().name;
  }
  a.istErledigt = t.erledigt;
  // Without a category in the task, a known article loses its own, while a new one keeps the
  // category just chosen. A stored empty text is left as it is, which avoids a difference that
  // means nothing.
  if (!t.kategorien.empty())
    a.kategorie = t.kategorien.front();
  else if (start && a.kategorie && !a.kategorie->empty())
    a.kategorie.reset();
  // A missing description likewise clears the note.
  if (t.beschreibung)
    a.bemerkung = t.beschreibung;
  else if (a.bemerkung && !a.bemerkung->empty())
    a.bemerkung.reset();
  return a;
}

}  // namespace korvella::sync
