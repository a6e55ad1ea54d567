/*
 * Decides what one sync of one list does by comparing three versions of each article: local, on
 * the server, and last agreed. A first pass walks the local articles and merges, keeps, drops or
 * uploads each; a second handles server tasks with no local article; a third forgets entries gone
 * from both sides. Results gather in one plan, and nothing is sent or stored here. The agreed
 * state also converts to and from JSON.
 */
#include "logik/sync/sync_plan.hpp"

#include <stdexcept>

#include "logik/http_client.hpp"
#include "logik/sync/zusammenfuehren.hpp"

namespace korvella::sync {

Json SyncStand::toJson() const {
  Json eintraegeJson = Json::object();
  for (const auto& [uid, e] : eintraege)
    eintraegeJson[uid] = Json{{"href", e.href}, {"etag", e.etag}, {"artikel", e.artikel.toJson()}};
  return Json{{"sammlung", sammlung}, {"syncToken", syncToken}, {"eintraege", eintraegeJson}};
}

SyncStand SyncStand::fromJson(const Json& j) {
  if (!j.is_object()) throw std::runtime_error("the sync state is no object");
  SyncStand s;
  s.sammlung = j.at("sammlung").get<std::string>();
  s.syncToken = j.at("syncToken").get<std::string>();
  for (const auto& [uid, e] : j.at("eintraege").items()) {
    BasisEintrag b{e.at("href").get<std::string>(), e.at("etag").get<std::string>(),
                   KorvellanItem::fromJson(e.at("artikel"))};
    // The id is stored twice, as key and inside the article; planning looks entries up by key, so
    // a mismatch would compare different articles.
    if (b.artikel.id != uid) throw std::runtime_error("a sync state entry of another article");
    s.eintraege.emplace(uid, std::move(b));
  }
  return s;
}

std::string aufgabenAdresse(const std::string& sammlung, const std::string& uid) {
  return sammlung + uriKomponente(uid) + ".ics";
}

SyncPlan planen(const std::vector<KorvellanItem>& lokal, const Auflistung& entfernt,
                const std::map<std::string, BasisEintrag>& basis, const std::string& sammlung,
                std::int64_t jetzt, const std::vector<Kategorie>& kategorien,
                AnzeigeName anzeige) {
  SyncPlan plan;
  // Starts from the old agreement. A queued write or deletion leaves its entry as it was; the
  // operation carries the article to record afterwards.
  plan.basis = basis;

  auto schreiben = [&](const KorvellanItem& a, const std::string& href,
                       std::optional<std::string> etag, const std::optional<std::string>& bisher) {
    plan.operationen.push_back(Operation{Operation::Art::schreiben, a.id, href,
                                         vtodoSchreiben(a, anzeige(a), jetzt, bisher),
                                         std::move(etag), a});
  };
  auto basisVon = [&](const std::string& uid) -> const BasisEintrag* {
    const auto it = basis.find(uid);
    return it == basis.end() ? nullptr : &it->second;
  };
  // A task whose address could not be read is neither changed nor taken for deleted.
  auto unbekannt = [&](const BasisEintrag* b) { return b && entfernt.unlesbar.contains(b->href); };

  std::set<std::string> lokaleIds;
  for (const KorvellanItem& l : lokal) {
    lokaleIds.insert(l.id);
    const BasisEintrag* b = basisVon(l.id);
    const auto r = entfernt.aufgaben.find(l.id);
    if (r == entfernt.aufgaben.end()) {
      if (unbekannt(b)) {
        plan.lokal.push_back(l);
        continue;
      }
      // With "2 milk" agreed and the task gone from the server, a local "2 milk" is dropped, while
      // a local "3 milk" is uploaded again.
      if (b && b->artikel == l) {
        // Deleted on the server, unchanged here.
        plan.basis.erase(l.id);
        plan.lokalGeaendert = true;
        continue;
      }
      // New here, or changed here and deleted there: a change wins over a deletion.
      plan.lokal.push_back(l);
      // No ETag, because the listing lacks this task: the write must create it, at its former
      // address if it had one.
      schreiben(l, b ? b->href : aufgabenAdresse(sammlung, l.id), std::nullopt, std::nullopt);
      continue;
    }
    const EntfernteAufgabe& ea = r->second;
    const std::optional<KorvellanItem> basisArtikel =
        b ? std::optional(b->artikel) : std::nullopt;
    const KorvellanItem dort = artikelAusTodo(ea.todo, basisArtikel, kategorien, anzeige);
    // The last argument is true on a tie: with the task changed at 100, a `jetzt` of 100 gives
    // true and 99 gives false.
    const Zusammengefuehrt z = zusammenfuehren(basisArtikel, l, dort, jetzt >= ea.todo.geaendertAm);
    if (z.konflikt) ++plan.konflikte;
    plan.lokal.push_back(z.artikel);
    if (!(z.artikel == l)) {
      plan.lokalGeaendert = true;
      ++plan.geholt;
    }
    // If the server already shows the merged result, recording its new ETag is enough and no write
    // is needed.
    if (zeigtArtikel(ea.todo, z.artikel, anzeige(z.artikel)))
      plan.basis[l.id] = BasisEintrag{ea.href, ea.etag, z.artikel};
    else
      schreiben(z.artikel, ea.href, ea.etag, ea.text);
  }

  // Fetched articles land behind the local ones, in UID order.
  for (const auto& [uid, ea] : entfernt.aufgaben) {
    if (lokaleIds.contains(uid)) continue;
    const BasisEintrag* b = basisVon(uid);
    const std::optional<KorvellanItem> basisArtikel =
        b ? std::optional(b->artikel) : std::nullopt;
    const KorvellanItem dort = artikelAusTodo(ea.todo, basisArtikel, kategorien, anzeige);
    // Without an agreed version the task counts as new, so it is fetched and never deleted.
    if (b && b->artikel == dort) {
      // Deleted here, unchanged there.
      Operation op{Operation::Art::loeschen, uid, ea.href, {}, ea.etag, dort};
      plan.operationen.push_back(std::move(op));
      continue;
    }
    // New there, or changed there and deleted here.
    plan.lokal.push_back(dort);
    plan.lokalGeaendert = true;
    ++plan.geholt;
    if (zeigtArtikel(ea.todo, dort, anzeige(dort)))
      plan.basis[uid] = BasisEintrag{ea.href, ea.etag, dort};
    else
      // A task made in a tasks app gets our property and its line in our form.
      schreiben(dort, ea.href, ea.etag, ea.text);
  }

  // Deleted on both sides.
  for (const auto& [uid, b] : basis)
    if (!lokaleIds.contains(uid) && !entfernt.aufgaben.contains(uid) && !unbekannt(&b))
      plan.basis.erase(uid);
  // Entries with an unreadable address remain, so a local deletion can still be recognised once
  // the task is readable.
  return plan;
}

}  // namespace korvella::sync
