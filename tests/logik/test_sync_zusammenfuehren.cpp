// The three-way merge of one article and the plan of one sync: which side's change wins, what
// is deleted where, and that nothing is ever deleted on an incomplete listing.
#include <gtest/gtest.h>

#include "logik/sync/sync_plan.hpp"
#include "logik/sync/zusammenfuehren.hpp"

namespace korvella::sync {
namespace {

std::string eigenerName(const KorvellanItem& a) { return a.name; }

KorvellanItem artikel(const std::string& id, const std::string& name, long long anzahl = 1) {
  KorvellanItem a;
  a.id = id;
  a.name = name;
  a.anzahl = anzahl;
  a.kategorie = "Obst & Gemuese";
  return a;
}

// Test the field rules: one side's change is taken, changes of different fields on both sides
// both survive, the same field changed on both sides goes to the later change.
TEST(SyncZusammenfuehren, FeldFuerFeld) {
  const KorvellanItem basis = artikel("a", "Äpfel", 2);
  struct Fall {
    const char* was;
    std::function<void(KorvellanItem&)> lokal;
    std::function<void(KorvellanItem&)> dort;
    bool lokalSpaeter;
    std::function<void(KorvellanItem&)> erwartet;
    bool konflikt;
  };
  const auto nichts = [](KorvellanItem&) {};
  const std::vector<Fall> faelle = {
      {"nur hier", [](auto& a) { a.anzahl = 5; }, nichts, false,
       [](auto& a) { a.anzahl = 5; }, false},
      {"nur dort", nichts, [](auto& a) { a.istErledigt = true; }, true,
       [](auto& a) { a.istErledigt = true; }, false},
      {"verschiedene Felder", [](auto& a) { a.anzahl = 5; },
       [](auto& a) { a.istErledigt = true; }, true,
       [](auto& a) {
         a.anzahl = 5;
         a.istErledigt = true;
       },
       false},
      {"gleiches Feld, hier später", [](auto& a) { a.anzahl = 5; },
       [](auto& a) { a.anzahl = 7; }, true, [](auto& a) { a.anzahl = 5; }, true},
      {"gleiches Feld, dort später", [](auto& a) { a.anzahl = 5; },
       [](auto& a) { a.anzahl = 7; }, false, [](auto& a) { a.anzahl = 7; }, true},
      {"gleich geändert", [](auto& a) { a.anzahl = 5; }, [](auto& a) { a.anzahl = 5; }, false,
       [](auto& a) { a.anzahl = 5; }, false},
      // Quantity and unit only change together.
      {"Menge und Einheit",
       [](auto& a) {
         a.menge = 500;
         a.einheit = Mengeneinheit::gramm;
       },
       [](auto& a) { a.menge = 2; }, false,
       [](auto& a) { a.menge = 2; }, true},
  };
  for (const Fall& f : faelle) {
    KorvellanItem l = basis, d = basis, e = basis;
    f.lokal(l);
    f.dort(d);
    f.erwartet(e);
    const Zusammengefuehrt z = zusammenfuehren(basis, l, d, f.lokalSpaeter);
    EXPECT_EQ(z.artikel, e) << f.was;
    EXPECT_EQ(z.konflikt, f.konflikt) << f.was;
  }
}

// What a server listing holds for an article, as written by us.
EntfernteAufgabe aufgabe(const KorvellanItem& a, std::int64_t zeit = 1000) {
  const std::string text = vtodoSchreiben(a, a.name, zeit);
  return EntfernteAufgabe{"/k/" + a.id + ".ics", "\"e-" + a.id + "\"", text, *vtodoLesen(text)};
}

BasisEintrag basisVon(const KorvellanItem& a) {
  return BasisEintrag{"/k/" + a.id + ".ics", "\"e-" + a.id + "\"", a};
}

const std::string kSammlung = "/k/";

SyncPlan plan(const std::vector<KorvellanItem>& lokal, const Auflistung& dort,
              const std::map<std::string, BasisEintrag>& basis) {
  return planen(lokal, dort, basis, kSammlung, 2000, {}, &eigenerName);
}

std::vector<std::string> ids(const std::vector<KorvellanItem>& v) {
  std::vector<std::string> r;
  for (const auto& a : v) r.push_back(a.id);
  return r;
}

// Test the first meeting and the steady state: new articles go up with If-None-Match, new tasks
// come down, and a second plan over the same state does nothing.
TEST(SyncPlan, ErsterSyncUndRuhe) {
  const KorvellanItem hier = artikel("h", "Brot");
  const KorvellanItem dort = artikel("d", "Milch");
  Auflistung liste;
  liste.aufgaben.emplace("d", aufgabe(dort));
  const SyncPlan p = plan({hier}, liste, {});
  EXPECT_EQ(ids(p.lokal), (std::vector<std::string>{"h", "d"}));
  ASSERT_EQ(p.operationen.size(), 1u);
  EXPECT_EQ(p.operationen[0].href, "/k/h.ics");
  EXPECT_FALSE(p.operationen[0].etag);  // must not exist yet
  EXPECT_EQ(p.geholt, 1);

  Auflistung beide = liste;
  beide.aufgaben.emplace("h", aufgabe(hier));
  const SyncPlan ruhe = plan(p.lokal, beide, {{"h", basisVon(hier)}, {"d", basisVon(dort)}});
  EXPECT_TRUE(ruhe.operationen.empty());
  EXPECT_FALSE(ruhe.lokalGeaendert);
}

// Test deletions: one side's deletion of an unchanged article reaches the other; a change wins
// over a deletion; deleted on both sides leaves nothing behind.
TEST(SyncPlan, LoeschenUndAenderungGewinnt) {
  const KorvellanItem a = artikel("a", "Äpfel");
  KorvellanItem geaendert = a;
  geaendert.anzahl = 4;
  Auflistung mitA;
  mitA.aufgaben.emplace("a", aufgabe(a));
  Auflistung mitGeaendert;
  mitGeaendert.aufgaben.emplace("a", aufgabe(geaendert));
  const std::map<std::string, BasisEintrag> basis{{"a", basisVon(a)}};

  // Deleted here, unchanged there: DELETE with the server's ETag.
  SyncPlan p = plan({}, mitA, basis);
  ASSERT_EQ(p.operationen.size(), 1u);
  EXPECT_EQ(p.operationen[0].art, Operation::Art::loeschen);
  EXPECT_EQ(p.operationen[0].etag, "\"e-a\"");
  EXPECT_TRUE(p.lokal.empty());

  // Deleted here, changed there: comes back.
  p = plan({}, mitGeaendert, basis);
  EXPECT_TRUE(p.operationen.empty());
  ASSERT_EQ(p.lokal.size(), 1u);
  EXPECT_EQ(p.lokal[0].anzahl, 4);

  // Deleted there, unchanged here: goes here too.
  p = plan({a}, Auflistung{}, basis);
  EXPECT_TRUE(p.lokal.empty());
  EXPECT_TRUE(p.operationen.empty());
  EXPECT_FALSE(p.basis.contains("a"));

  // Deleted there, changed here: written again.
  p = plan({geaendert}, Auflistung{}, basis);
  ASSERT_EQ(p.operationen.size(), 1u);
  EXPECT_EQ(p.operationen[0].art, Operation::Art::schreiben);
  EXPECT_FALSE(p.operationen[0].etag);
  EXPECT_EQ(ids(p.lokal), std::vector<std::string>{"a"});

  // Deleted on both sides.
  p = plan({}, Auflistung{}, basis);
  EXPECT_TRUE(p.operationen.empty());
  EXPECT_TRUE(p.basis.empty());
}

// Test that a task the listing could not read is neither deleted here nor overwritten there.
TEST(SyncPlan, UnlesbareAufgabeBleibtUnberuehrt) {
  const KorvellanItem a = artikel("a", "Äpfel");
  Auflistung liste;
  liste.unlesbar.insert("/k/a.ics");
  const SyncPlan p = plan({a}, liste, {{"a", basisVon(a)}});
  EXPECT_EQ(ids(p.lokal), std::vector<std::string>{"a"});
  EXPECT_TRUE(p.operationen.empty());
  EXPECT_TRUE(p.basis.contains("a"));
}

// Test a crash between sending and recording: both sides hold the same article without an
// agreed version; they meet without a conflict, a write or a second copy.
TEST(SyncPlan, NachAbsturzKeinDoppel) {
  const KorvellanItem a = artikel("a", "Äpfel");
  Auflistung liste;
  liste.aufgaben.emplace("a", aufgabe(a));
  const SyncPlan p = plan({a}, liste, {});
  EXPECT_EQ(ids(p.lokal), std::vector<std::string>{"a"});
  EXPECT_TRUE(p.operationen.empty());
  EXPECT_EQ(p.konflikte, 0);
  EXPECT_TRUE(p.basis.contains("a"));
}

// Test the sync state's stored form.
TEST(SyncPlan, StandHinUndZurueck) {
  SyncStand s{"https://dav.example/k/", "tok-1", {{"a", basisVon(artikel("a", "Äpfel"))}}};
  const SyncStand zurueck = SyncStand::fromJson(s.toJson());
  EXPECT_EQ(zurueck.sammlung, s.sammlung);
  EXPECT_EQ(zurueck.syncToken, s.syncToken);
  EXPECT_EQ(zurueck.eintraege, s.eintraege);
  Json fremd = s.toJson();
  fremd["eintraege"]["b"] = fremd["eintraege"]["a"];
  EXPECT_ANY_THROW(SyncStand::fromJson(fremd));
}

}  // namespace
}  // namespace korvella::sync
