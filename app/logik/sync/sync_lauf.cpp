#include "logik/sync/sync_lauf.hpp"

#include <algorithm>
#include <exception>
#include <map>
#include <set>

#include <glib.h>

#include "logik/listen_bestand.hpp"
#include "logik/praeferenz_schluessel.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "models/json_parsen.hpp"

namespace korvella::sync {

namespace {

std::string standSchluessel(const std::string& supermarktId) {
  return std::string(schluessel::kSyncStandPraefix) + supermarktId;
}

// A state that cannot be read counts as none: without agreed versions nothing is ever deleted,
// both sides only meet and merge.
SyncStand standLesen(ListenBestand& bestand, const std::string& supermarktId) {
  const auto text = bestand.gespeicherterText(standSchluessel(supermarktId));
  if (!text) return {};
  const auto j = jsonParsenOderNichts(*text);
  if (!j) return {};
  try {
    return SyncStand::fromJson(*j);
  } catch (const std::exception&) {
    return {};
  }
}

// The plan's new list laid over the list as it is now: an article changed here while the sync
// waited for the server keeps that change (the next sync sends it).
std::vector<KorvellanItem> ueberlagern(const std::vector<KorvellanItem>& jetzt,
                                       const std::vector<KorvellanItem>& vorher,
                                       const std::vector<KorvellanItem>& neu,
                                       std::set<std::string>& beruehrt) {
  std::map<std::string, const KorvellanItem*> vor, nach;
  for (const auto& a : vorher) vor.emplace(a.id, &a);
  for (const auto& a : neu) nach.emplace(a.id, &a);
  std::vector<KorvellanItem> liste;
  std::set<std::string> da;
  for (const auto& a : jetzt) {
    da.insert(a.id);
    const auto v = vor.find(a.id);
    const bool unveraendert = v != vor.end() && *v->second == a;
    if (!unveraendert) {
      liste.push_back(a);
      beruehrt.insert(a.id);
      continue;
    }
    const auto n = nach.find(a.id);
    if (n != nach.end()) liste.push_back(*n->second);  // else deleted on the server
  }
  for (const auto& a : neu)
    if (!da.contains(a.id) && !vor.contains(a.id)) liste.push_back(a);
  return liste;
}

// The plan from the changes since the last token: the articles nobody changed stay as they are
// and agreed; the others are planned as in a complete sync. The server's current version of
// every task changed on either side comes in one request; a change the server reports with the
// ETag our own last write got is that write, and is not read back. A task the answers leave
// unaccounted for is taken for unreadable, never for deleted, and leaves a gap: the complete
// listing decides next time.
struct TeilPlan {
  SyncPlan plan;
  bool luecke = false;
};

Aufgabe<DavErgebnis<TeilPlan>> teilweisePlanen(AufgabenServer& server, const SyncStand& stand,
                                               std::vector<KorvellanItem> lokal, Aenderungen delta,
                                               std::int64_t jetzt,
                                               std::vector<Kategorie> kategorien) {
  using E = DavErgebnis<TeilPlan>;
  const auto& basis = stand.eintraege;
  std::set<std::string> beruehrt;
  std::set<std::string> lokaleIds;
  for (const auto& l : lokal) {
    lokaleIds.insert(l.id);
    const auto b = basis.find(l.id);
    if (b == basis.end() || !(b->second.artikel == l)) beruehrt.insert(l.id);
  }
  std::map<std::string, std::string> uidVonHref;
  for (const auto& [uid, b] : basis) {
    uidVonHref.emplace(b.href, uid);
    if (!lokaleIds.contains(uid)) beruehrt.insert(uid);
  }
  std::set<std::string> holen;
  for (const auto& [href, etag] : delta.etags) {
    if (const auto u = uidVonHref.find(href); u != uidVonHref.end()) {
      // Our own write since the token: nothing new.
      if (!etag.empty() && basis.at(u->second).etag == etag) continue;
      beruehrt.insert(u->second);
    }
    holen.insert(href);  // changed there, or new there (its UID comes with it)
  }
  std::set<std::string> entfernteUids;
  for (const auto& href : delta.entfernt)
    if (const auto u = uidVonHref.find(href); u != uidVonHref.end()) {
      entfernteUids.insert(u->second);
      beruehrt.insert(u->second);
    }
  for (const auto& uid : beruehrt) {
    const auto b = basis.find(uid);
    if (b != basis.end() && !entfernteUids.contains(uid)) holen.insert(b->second.href);
  }

  Auflistung geholt;
  if (!holen.empty()) {
    auto t = server.abholen(stand.sammlung, std::vector<std::string>(holen.begin(), holen.end()));
    DavErgebnis<Auflistung> g = co_await t;
    if (!g.ok()) co_return E::schlecht(g.fehler);
    geholt = std::move(*g.wert);
  }
  for (const auto& [uid, ea] : geholt.aufgaben) beruehrt.insert(uid);
  Auflistung teil;
  bool luecke = false;
  for (const auto& uid : beruehrt) {
    if (auto g = geholt.aufgaben.find(uid); g != geholt.aufgaben.end()) {
      teil.aufgaben.emplace(uid, std::move(g->second));
    } else if (const auto b = basis.find(uid); b != basis.end() && !entfernteUids.contains(uid)) {
      teil.unlesbar.insert(b->second.href);
      luecke = luecke || !geholt.unlesbar.contains(b->second.href);
    }
  }
  for (const auto& href : geholt.unlesbar) teil.unlesbar.insert(href);

  std::vector<KorvellanItem> lokalTeil;
  for (const auto& l : lokal)
    if (beruehrt.contains(l.id)) lokalTeil.push_back(l);
  std::map<std::string, BasisEintrag> basisTeil;
  for (const auto& uid : beruehrt)
    if (const auto b = basis.find(uid); b != basis.end()) basisTeil.emplace(uid, b->second);

  SyncPlan plan = planen(lokalTeil, teil, basisTeil, stand.sammlung, jetzt, kategorien);
  // Laid back into the whole list, in its order; new tasks from the server at the end.
  std::map<std::string, const KorvellanItem*> neu;
  for (const auto& a : plan.lokal) neu.emplace(a.id, &a);
  std::vector<KorvellanItem> ganz;
  for (const auto& l : lokal) {
    if (!beruehrt.contains(l.id)) {
      ganz.push_back(l);
      continue;
    }
    if (const auto n = neu.find(l.id); n != neu.end()) ganz.push_back(*n->second);
  }
  for (const auto& a : plan.lokal)
    if (!lokaleIds.contains(a.id)) ganz.push_back(a);
  if (ganz.size() != lokal.size()) plan.lokalGeaendert = true;
  plan.lokal = std::move(ganz);
  std::map<std::string, BasisEintrag> ganzeBasis = basis;
  for (const auto& uid : beruehrt) ganzeBasis.erase(uid);
  for (auto& [uid, b] : plan.basis) ganzeBasis[uid] = std::move(b);
  plan.basis = std::move(ganzeBasis);
  co_return E::gut(TeilPlan{std::move(plan), luecke});
}

// The writes of one plan, sent side by side: CalDAV has no batch write, so the next request
// goes out while the server still works on the last ones. Each answer is taken as it comes;
// after a failure (other than "changed meanwhile") no further write is started, and the ones
// already on their way end as the server answers them.
struct Versand {
  const std::vector<Operation>* operationen;
  const std::map<std::string, BasisEintrag>* alt;
  SyncPlan* plan;
  ListenErgebnis* e;
  std::size_t naechste = 0;
  bool anhalten = false;
  std::set<std::string> angelegt;  // addresses of the tasks made new

  // The operation did not go through: the version agreed before stays.
  void zurueck(const std::string& uid) {
    const auto a = alt->find(uid);
    if (a != alt->end())
      plan->basis[uid] = a->second;
    else
      plan->basis.erase(uid);
  }
};

// One of the senders. `v` lives in the frame of operationenSenden, which awaits every sender.
Aufgabe<void> sender(AufgabenServer& server, Versand* v) {
  while (!v->anhalten && v->naechste < v->operationen->size()) {
    const Operation& op = (*v->operationen)[v->naechste++];
    DavFehler fehler;
    if (op.art == Operation::Art::schreiben) {
      auto w = server.schreiben(op.href, op.text, op.etag);
      DavErgebnis<std::string> r = co_await w;
      if (r.ok()) {
        v->plan->basis[op.uid] = BasisEintrag{op.href, *r.wert, op.artikel};
        if (!op.etag) v->angelegt.insert(op.href);
        ++v->e->gesendet;
        continue;
      }
      fehler = std::move(r.fehler);
    } else {
      auto w = server.loeschen(op.href, op.etag.value_or(""));
      DavErgebnis<bool> r = co_await w;
      if (r.ok()) {
        v->plan->basis.erase(op.uid);
        ++v->e->gesendet;
        continue;
      }
      fehler = std::move(r.fehler);
    }
    v->zurueck(op.uid);
    if (fehler.art == DavFehler::Art::konflikt) continue;  // changed meanwhile: next sync
    // The server stopped taking writes; what was fetched is still stored afterwards.
    if (!v->e->fehler) v->e->fehler = std::move(fehler);
    v->anhalten = true;
  }
}

// Answers the addresses of the tasks it made.
Aufgabe<std::set<std::string>> operationenSenden(AufgabenServer& server, SyncPlan& plan,
                                                 const std::map<std::string, BasisEintrag>& alt,
                                                 ListenErgebnis& e) {
  const std::vector<Operation>& operationen = plan.operationen;
  Versand v{&operationen, &alt, &plan, &e};
  std::vector<Aufgabe<void>> sendende;
  const std::size_t anzahl = std::min(kGleichzeitigeSchreibvorgaenge, operationen.size());
  for (std::size_t i = 0; i < anzahl; ++i) sendende.push_back(sender(server, &v));
  // Every sender ends before `v` goes, whatever one of them throws.
  std::exception_ptr ausnahme;
  for (auto& s : sendende) {
    try {
      co_await s;
    } catch (...) {
      if (!ausnahme) ausnahme = std::current_exception();
      v.anhalten = true;
    }
  }
  if (ausnahme) std::rethrow_exception(ausnahme);
  // Those never started keep the version agreed before.
  for (std::size_t i = v.naechste; i < operationen.size(); ++i) v.zurueck(operationen[i].uid);
  co_return std::move(v.angelegt);
}

// Whether the changes since the token taken before our writes are those writes and nothing
// else: every change carries the ETag our write got, nothing we hold was removed, and every
// task we made is among them.
bool nurEigeneSchreibvorgaenge(const Aenderungen& nach,
                               const std::map<std::string, BasisEintrag>& basis,
                               const std::set<std::string>& angelegt) {
  std::map<std::string, std::string> etagVonHref;
  for (const auto& [uid, b] : basis) etagVonHref.emplace(b.href, b.etag);
  for (const auto& [href, etag] : nach.etags) {
    const auto b = etagVonHref.find(href);
    if (b == etagVonHref.end() || etag.empty() || b->second != etag) return false;
  }
  for (const auto& href : nach.entfernt)
    if (etagVonHref.contains(href)) return false;
  for (const auto& href : angelegt)
    if (!nach.etags.contains(href)) return false;
  return true;
}

}  // namespace

std::optional<SyncKonfiguration> syncKonfigurationLesen(const PraeferenzSpeicher& speicher) {
  const auto url = speicher.getString(schluessel::kSyncUrl);
  if (!url || url->empty()) return std::nullopt;
  SyncKonfiguration k;
  k.url = *url;
  k.benutzer = speicher.getString(schluessel::kSyncBenutzer).value_or("");
  if (const auto m = speicher.getString(schluessel::kSyncSupermaerkte)) {
    const auto j = jsonParsenOderNichts(*m);
    if (j && j->is_array()) {
      std::vector<std::string> ids;
      for (const auto& e : *j)
        if (e.is_string()) ids.push_back(e.get<std::string>());
      k.supermaerkte = std::move(ids);
    }
  }
  return k;
}

void syncKonfigurationSchreiben(PraeferenzSpeicher& speicher, const SyncKonfiguration& k) {
  // Versions agreed with another server or account describe nothing on this one: kept, they
  // would make its empty lists look like deletions.
  const auto alt = syncKonfigurationLesen(speicher);
  if (!alt || alt->url != k.url || alt->benutzer != k.benutzer) {
    const std::string praefix = schluessel::kSyncStandPraefix;
    for (const auto& key : speicher.getKeys())
      if (key.starts_with(praefix)) speicher.remove(key);
    for (const char* key : {schluessel::kSyncLetzte, schluessel::kSyncFehler})
      if (speicher.containsKey(key)) speicher.remove(key);
  }
  speicher.setString(schluessel::kSyncUrl, k.url);
  speicher.setString(schluessel::kSyncBenutzer, k.benutzer);
  if (k.supermaerkte)
    speicher.setString(schluessel::kSyncSupermaerkte, Json(*k.supermaerkte).dump());
  else if (speicher.containsKey(schluessel::kSyncSupermaerkte))
    speicher.remove(schluessel::kSyncSupermaerkte);
}

std::vector<Supermarkt> teilnehmendeSupermaerkte(const SyncKonfiguration& k,
                                                 const std::vector<Supermarkt>& alle) {
  if (!k.supermaerkte) return alle;
  std::vector<Supermarkt> auswahl;
  for (const auto& m : alle)
    for (const auto& id : *k.supermaerkte)
      if (m.id == id) {
        auswahl.push_back(m);
        break;
      }
  return auswahl;
}

Aufgabe<ListenErgebnis> listeSynchronisieren(AufgabenServer& server, ListenBestand& bestand,
                                             Supermarkt markt, std::int64_t jetzt) {
  ListenErgebnis e;
  e.supermarkt = markt.name;
  SyncStand stand = standLesen(bestand, markt.id);

  if (stand.sammlung.empty()) {
    auto t = server.aufgabenliste(markt.name);
    DavErgebnis<std::string> s = co_await t;
    if (!s.ok()) {
      e.fehler = s.fehler;
      co_return e;
    }
    stand.sammlung = *s.wert;
  }
  GeleseneArtikel vorher = bestand.leseArtikel(markt.id);
  if (vorher.fehler) {
    e.nichtGespeichert = "Die Liste von \"" + markt.name + "\" ist beschädigt: " + vorher.fehler->grund;
    co_return e;
  }

  // Where the server offers sync-collection and still knows our token, only what changed
  // there since is read, and only the articles changed on either side are planned.
  std::optional<SyncPlan> teilPlan;
  if (!stand.syncToken.empty()) {
    auto d = server.aenderungen(stand.sammlung, stand.syncToken);
    DavErgebnis<Aenderungen> delta = co_await d;
    if (delta.ok()) {
      auto teil = co_await teilweisePlanen(server, stand, vorher.artikel, *delta.wert, jetzt,
                                           bestand.kategorien());
      if (!teil.ok()) {
        e.fehler = teil.fehler;
        co_return e;
      }
      teilPlan = std::move(teil.wert->plan);
      stand.syncToken = teil.wert->luecke ? "" : delta.wert->token;
    } else if (delta.fehler.art == DavFehler::Art::nichtErreichbar ||
               delta.fehler.art == DavFehler::Art::abgelehnt ||
               delta.fehler.art == DavFehler::Art::adresse) {
      e.fehler = delta.fehler;
      co_return e;
    }
  }

  std::optional<Auflistung> liste;
  if (!teilPlan) {
    // A complete listing, with a token for next time where the server offers one.
    stand.syncToken.clear();
    auto d = server.aenderungen(stand.sammlung, "");
    DavErgebnis<Aenderungen> alles = co_await d;
    if (alles.ok() && alles.wert->entfernt.empty() && alles.wert->geaendert.unlesbar.empty()) {
      liste = std::move(alles.wert->geaendert);
      stand.syncToken = alles.wert->token;
    } else if (alles.ok()) {
      // The token is older than the listing read next, so it stays good.
      stand.syncToken = alles.wert->token;
    } else if (!alles.ok() && alles.fehler.art == DavFehler::Art::nichtGefunden) {
      // The list went away on the server: find or make it again. Its agreed versions no
      // longer describe anything there, so both sides meet without them (nothing is deleted).
      auto neu = server.aufgabenliste(markt.name);
      DavErgebnis<std::string> s = co_await neu;
      if (!s.ok()) {
        e.fehler = s.fehler;
        co_return e;
      }
      stand = SyncStand{*s.wert, {}, {}};
    }
    if (!liste) {
      auto t = server.auflisten(stand.sammlung);
      DavErgebnis<Auflistung> l = co_await t;
      if (!l.ok() && l.fehler.art == DavFehler::Art::nichtGefunden) {
        auto neu = server.aufgabenliste(markt.name);
        DavErgebnis<std::string> s = co_await neu;
        if (!s.ok()) {
          e.fehler = s.fehler;
          co_return e;
        }
        stand = SyncStand{*s.wert, {}, {}};
        auto nochmal = server.auflisten(stand.sammlung);
        l = co_await nochmal;
      }
      if (!l.ok()) {
        e.fehler = l.fehler;
        co_return e;
      }
      liste = std::move(*l.wert);
    }
  }

  SyncPlan plan = teilPlan ? std::move(*teilPlan)
                           : planen(vorher.artikel, *liste, stand.eintraege, stand.sammlung,
                                    jetzt, bestand.kategorien());
  e.geholt = plan.geholt;
  e.konflikte = plan.konflikte;

  const std::set<std::string> angelegt =
      co_await operationenSenden(server, plan, stand.eintraege, e);

  // The token is from before our writes, and a server may leave out of the changes since a
  // token a task made after it and removed again (RFC 6578 allows that): a phone removing a task
  // we just made would go unseen. So the token moves past our writes when the server reports
  // nothing but them (addresses and ETags only: nothing is read back), and is dropped otherwise;
  // the next sync then reads the complete listing.
  if (!stand.syncToken.empty() && !angelegt.empty()) {
    auto d = server.aenderungen(stand.sammlung, stand.syncToken);
    DavErgebnis<Aenderungen> nach = co_await d;
    stand.syncToken = nach.ok() && nurEigeneSchreibvorgaenge(*nach.wert, plan.basis, angelegt)
                          ? nach.wert->token
                          : "";
  }

  // The list may have changed while the server was asked.
  GeleseneArtikel aktuell = bestand.leseArtikel(markt.id);
  if (aktuell.fehler) {
    e.nichtGespeichert = "Die Liste von \"" + markt.name + "\" ist beschädigt: " + aktuell.fehler->grund;
    co_return e;
  }
  std::set<std::string> beruehrt;
  std::vector<KorvellanItem> neu =
      ueberlagern(aktuell.artikel, vorher.artikel, plan.lokal, beruehrt);
  if (neu != aktuell.artikel) {
    // Categories the server's tasks name and this side does not know yet.
    std::vector<Kategorie> kategorien = bestand.kategorien();
    bool neueKategorie = false;
    for (const auto& a : neu) {
      if (!a.kategorie || a.kategorie->empty()) continue;
      bool bekannt = false;
      for (const auto& k : kategorien) bekannt = bekannt || k.name == *a.kategorie;
      if (bekannt) continue;
      gchar* id = g_uuid_string_random();
      Kategorie k;
      k.id = id;
      k.name = *a.kategorie;
      g_free(id);
      kategorien.push_back(std::move(k));
      neueKategorie = true;
    }
    if (neueKategorie && !bestand.setKategorien(std::move(kategorien), ListenBestand::Warten::ja)) {
      e.nichtGespeichert = "Die Kategorien konnten nicht gespeichert werden";
      co_return e;
    }
    if (!bestand.setArtikel(markt.id, std::move(neu), ListenBestand::Warten::ja)) {
      e.nichtGespeichert = "Die Liste von \"" + markt.name + "\" konnte nicht gespeichert werden";
      co_return e;
    }
  }
  stand.eintraege = std::move(plan.basis);
  // A sync that changed nothing leaves the stored state as it is (a write waits for the disk).
  std::string standText = stand.toJson().dump();
  if (bestand.gespeicherterText(standSchluessel(markt.id)) == standText) co_return e;
  if (!bestand.textSpeichern(standSchluessel(markt.id), std::move(standText),
                             ListenBestand::Warten::ja))
    e.nichtGespeichert = "Der Sync-Stand von \"" + markt.name + "\" konnte nicht gespeichert werden";
  co_return e;
}

bool SyncErgebnis::serverFehler() const {
  for (const auto& l : listen)
    if (l.fehler) return true;
  return false;
}

bool SyncErgebnis::nichtGespeichert() const {
  for (const auto& l : listen)
    if (l.nichtGespeichert) return true;
  return false;
}

std::string SyncErgebnis::fehlerText() const {
  for (const auto& l : listen) {
    if (l.nichtGespeichert) return l.supermarkt + ": " + *l.nichtGespeichert;
    if (l.fehler) return l.supermarkt + ": " + l.fehler->meldung;
  }
  return {};
}

Aufgabe<SyncErgebnis> synchronisieren(AufgabenServer& server, ListenBestand& bestand,
                                      std::vector<Supermarkt> maerkte) {
  SyncErgebnis ergebnis;
  for (Supermarkt& m : maerkte) {
    const std::int64_t jetzt = g_get_real_time() / G_USEC_PER_SEC;
    auto t = listeSynchronisieren(server, bestand, std::move(m), jetzt);
    ListenErgebnis l = co_await t;
    const bool abbrechen = l.fehler && (l.fehler->art == DavFehler::Art::nichtErreichbar ||
                                        l.fehler->art == DavFehler::Art::abgelehnt ||
                                        l.fehler->art == DavFehler::Art::adresse);
    ergebnis.listen.push_back(std::move(l));
    if (abbrechen) break;  // the next list would meet the same wall
  }
  // The time says when everything last went through; a failure is kept until then.
  const std::string fehler = ergebnis.fehlerText();
  if (fehler.empty()) {
    GDateTime* jetzt = g_date_time_new_now_local();
    gchar* zeit = g_date_time_format(jetzt, "%Y-%m-%d %H:%M:%S");
    g_date_time_unref(jetzt);
    bestand.textSpeichern(schluessel::kSyncLetzte, zeit ? zeit : "");
    g_free(zeit);
    bestand.entfernen(schluessel::kSyncFehler);
  } else {
    bestand.textSpeichern(schluessel::kSyncFehler, fehler);
  }
  co_return ergebnis;
}

}  // namespace korvella::sync
