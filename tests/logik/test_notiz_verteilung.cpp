// Turning notes into list articles: the notebook page's state against the real shopping-list
// state on a fresh store (standard supermarkets and categories), with the duplicate dialog
// answered by a scripted page. Online translation against a fake service on 127.0.0.1.
#include <gtest/gtest.h>

#include <cstdlib>

#include "logik/fakes/fake_notizbuch_oberflaeche.hpp"
#include "logik/fakes/listen_umgebung.hpp"
#include "logik/geheim_speicher.hpp"
#include "logik/notiz_artikel.hpp"
#include "logik/notizbuch_state.hpp"
#include "logik/praeferenz_schluessel.hpp"
#include "testhilfe/fake_dienst_server.hpp"
#include "logik/ml_translator.hpp"

namespace korvella {
namespace {

using test::artikel;
using test::kategorie;

// The shopping-list screen and the notebook page opened from it.
class Umgebung : public test::ListenUmgebung {
 public:
  explicit Umgebung(const std::string& modus = "offline") {
    einstellungen.setUebersetzungsModus(modus);
  }
  ~Umgebung() override { seite_.reset(); }

  KorvellaPageState& start() {
    starten();
    return *state;
  }
  NotizbuchPageState& seite() {
    if (!seite_) seite_ = std::make_unique<NotizbuchPageState>(state->notizbuchEingaben(), nui);
    return *seite_;
  }
  std::string supermarkt(int i) const { return state->_supermaerkte.at(i).id; }
  // Adds a note by the input row; its id.
  std::string notiz(const std::string& text) {
    EXPECT_TRUE(seite()._notizHinzufuegen(text));
    return seite().aktuellesNotizbuch()->notizen.front().id;
  }
  void verteilen(const std::vector<std::string>& ids, int supermarktIndex = 0) {
    seite().verteilenStarten();
    for (const auto& id : ids) seite().auswahlUmschalten(id);
    seite().supermarktWaehlen(supermarkt(supermarktIndex));
    warteBlockierend(seite()._notizenVerteilen());
  }
  const Notiz& gespeicherteNotiz(const std::string& id) {
    static Notiz leer;
    gelesen_ = test::ausText<Notizbuch>(*gespeichert("notizbuecher"));
    for (const auto& b : gelesen_)
      for (const auto& n : b.notizen)
        if (n.id == id) return n;
    ADD_FAILURE() << "no stored note " << id;
    return leer;
  }
  const KorvellanItem* aufListe(const std::string& name) const {
    for (const auto& a : state->_artikel)
      if (a.name == name) return &a;
    return nullptr;
  }

  test::FakeNotizbuchOberflaeche nui;

 private:
  std::unique_ptr<NotizbuchPageState> seite_;
  std::vector<Notizbuch> gelesen_;
};

// Test a note "3 Äpfel" becomes the standard product "Aepfel" with count 3 in its category on
// the shown list, which is stored; the note is marked distributed and stored so.
TEST(NotizVerteilung, DreiAepfel) {
  Umgebung u;
  u.start();
  const std::string id = u.notiz("3 Äpfel");
  u.verteilen({id});

  const KorvellanItem* a = u.aufListe("Aepfel");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->anzahl, 3);
  EXPECT_EQ(a->kategorie, "Obst & Gemuese");
  EXPECT_FALSE(a->einheit);
  EXPECT_EQ(UiUebersetzer::translateArticle(a->name, a->nameTranslations), "\u00C4pfel");
  EXPECT_EQ(u.gespeicherteArtikel(u.supermarkt(0)), u.state->_artikel);
  EXPECT_TRUE(u.gespeicherteNotiz(id).istVerteilt);
  EXPECT_EQ(u.nui.letzte(), "Es wurden 1 Notizen verteilt und 1 Artikel erstellt.");
  EXPECT_EQ(u.seite().modus(), NotizbuchModus::normal);
  EXPECT_TRUE(u.seite().ausgewaehlt().empty());
  EXPECT_FALSE(u.seite().arbeitet());
}

// Test a name typed with umlauts meets the standard product written out, and its article as a
// duplicate: "Äpfel" after "3 Äpfel" raises "Aepfel".
TEST(NotizVerteilung, UmlauteTreffenStandardprodukt) {
  Umgebung u;
  u.start();
  u.verteilen({u.notiz("3 Äpfel")});
  u.nui.duplikat.antworten.push_back({DuplikatWahl::Art::hinzufuegen, 1});
  u.verteilen({u.notiz("ÄPFEL")});
  ASSERT_EQ(u.state->_artikel.size(), 1u);
  EXPECT_EQ(u.state->_artikel[0].name, "Aepfel");
  EXPECT_EQ(u.state->_artikel[0].anzahl, 4);
  EXPECT_EQ(namensForm("Gr\u00FC\u00DFe \u00C4pfel"), "gruesse aepfel");
}

// Test a note of two lines gives two articles, each read with count, quantity and unit, and the
// message counts the lines; blank lines around them count for nothing.
TEST(NotizVerteilung, ZweiZeilen) {
  Umgebung u;
  u.start();
  const std::string id = u.notiz("Milch\n\n  2 mal 500 g Butter  \n");
  u.verteilen({id});

  const KorvellanItem* milch = u.aufListe("Milch");
  const KorvellanItem* butter = u.aufListe("Butter");
  ASSERT_NE(milch, nullptr);
  ASSERT_NE(butter, nullptr);
  EXPECT_EQ(milch->anzahl, 1);
  EXPECT_EQ(butter->anzahl, 2);
  EXPECT_EQ(butter->menge, 500.0);
  EXPECT_EQ(butter->einheit, Mengeneinheit::gramm);
  EXPECT_EQ(milch->kategorie, butter->kategorie);
  EXPECT_EQ(u.nui.letzte(), "Es wurden 1 Notizen verteilt und 2 Artikel erstellt.");
}

// Test the duplicate dialog on the shown list: its texts, and what each answer does to the
// article, to the note's mark and to the closing message, which counts only new articles.
TEST(NotizVerteilung, DuplikatAufDerGezeigtenListe) {
  struct Fall {
    DuplikatWahl wahl;
    long long anzahl;
    bool verteilt;
    const char* meldung;
  };
  using A = DuplikatWahl::Art;
  for (const Fall& f : {Fall{{A::hinzufuegen, 1}, 2, true, "Es wurden 1 Notizen verteilt und 0 Artikel erstellt."},
                        Fall{{A::beibehalten, 0}, 1, true, "Es wurden 1 Notizen verteilt und 0 Artikel erstellt."},
                        Fall{{A::abbrechen, 0}, 1, false, "Es wurden 0 Notizen verteilt und 0 Artikel erstellt."}}) {
    Umgebung u;
    u.start();
    ASSERT_TRUE(u.state->_artikelHinzufuegen("Milch", "Milchprodukte"));
    u.nui.duplikat.antworten.push_back(f.wahl);
    const std::string id = u.notiz("Milch");
    u.verteilen({id});

    ASSERT_EQ(u.nui.duplikatDialoge.size(), 1u);
    const DuplikatDialog& d = u.nui.duplikatDialoge[0];
    EXPECT_EQ(d.titel, "Artikel existiert bereits");
    EXPECT_EQ(d.text,
              "\"Milch\" ist bereits in der Liste (Anzahl: 1). Soll die Anzahl erhöht werden?");
    EXPECT_EQ(d.supermarktZeile, "Supermarkt: " + u.state->_supermaerkte[0].name);
    EXPECT_EQ(d.kategorieZeile, "Kategorie: Milchprodukte");
    EXPECT_EQ(d.startAnzahl, 1);
    EXPECT_EQ(d.hoechsteAnzahl, 99);
    ASSERT_EQ(u.state->_artikel.size(), 1u);
    EXPECT_EQ(u.state->_artikel[0].anzahl, f.anzahl);
    EXPECT_EQ(u.gespeicherteArtikel(u.supermarkt(0))[0].anzahl, f.anzahl);
    EXPECT_EQ(u.gespeicherteNotiz(id).istVerteilt, f.verteilt);
    EXPECT_EQ(u.nui.letzte(), f.meldung);
  }
}

// Test the duplicate dialog names the article and its category as the list shows them, on the
// shown list and on another supermarket's.
TEST(NotizVerteilung, DuplikatDialogZeigtAnzeigenamen) {
  for (int markt : {0, 1}) {
    SCOPED_TRACE(markt);
    Umgebung u;
    u.start();
    u.verteilen({u.notiz("3 Äpfel")}, markt);
    u.nui.duplikat.antworten.push_back({DuplikatWahl::Art::abbrechen, 0});
    u.verteilen({u.notiz("2 Äpfel")}, markt);
    ASSERT_EQ(u.nui.duplikatDialoge.size(), 1u);
    const DuplikatDialog& d = u.nui.duplikatDialoge[0];
    EXPECT_EQ(d.text, "\"Äpfel\" ist bereits in der Liste (Anzahl: 3). Soll die Anzahl erhöht werden?");
    EXPECT_EQ(d.kategorieZeile, "Kategorie: Obst & Gemüse");
  }
}

// Test a duplicate on the shown list needs the same unit and quantity: "500 g Butter" next to
// an open "Butter" without quantity is a new article.
TEST(NotizVerteilung, DuplikatNurMitGleicherMenge) {
  Umgebung u;
  u.start();
  ASSERT_TRUE(u.state->_artikelHinzufuegen("Butter", "Milchprodukte"));
  u.verteilen({u.notiz("500 g Butter")});
  EXPECT_TRUE(u.nui.duplikatDialoge.empty());
  EXPECT_EQ(u.state->_artikel.size(), 2u);
}

// Test a line that matches no standard product keeps the name as read, in the chosen category:
// "Hafermilch" as written, "2 Hafermilch" in lower case.
TEST(NotizVerteilung, OhneStandardprodukt) {
  struct Fall {
    const char* zeile;
    const char* name;
    long long anzahl;
  };
  for (const Fall& f : {Fall{"Hafermilch", "Hafermilch", 1}, Fall{"2 Hafermilch", "hafermilch", 2}}) {
    Umgebung u;
    u.start();
    u.seite().kategorieWaehlen("Getraenke");
    u.verteilen({u.notiz(f.zeile)});
    ASSERT_EQ(u.state->_artikel.size(), 1u) << f.zeile;
    EXPECT_EQ(u.state->_artikel[0].name, f.name);
    EXPECT_EQ(u.state->_artikel[0].anzahl, f.anzahl);
    EXPECT_EQ(u.state->_artikel[0].kategorie, "Getraenke");
  }
}

// Test distributing to a supermarket that is not shown writes its stored list and leaves the
// shown one alone; a duplicate there is found by name alone, and raising it rewrites the list.
TEST(NotizVerteilung, AndererSupermarkt) {
  Umgebung u;
  u.start();
  const auto vorher = u.state->_artikel;
  u.verteilen({u.notiz("3 Äpfel")}, 1);
  EXPECT_EQ(u.state->_artikel, vorher);
  auto b = u.gespeicherteArtikel(u.supermarkt(1));
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].name, "Aepfel");
  EXPECT_EQ(b[0].anzahl, 3);
  EXPECT_FALSE(u.gespeichert("korvella_" + u.supermarkt(0)).has_value() &&
               !u.gespeicherteArtikel(u.supermarkt(0)).empty());

  u.nui.duplikat.antworten.push_back({DuplikatWahl::Art::hinzufuegen, 2});
  u.verteilen({u.notiz("1 kg Äpfel")}, 1);
  ASSERT_EQ(u.nui.duplikatDialoge.size(), 1u);
  EXPECT_EQ(u.nui.duplikatDialoge[0].supermarktZeile,
            "Supermarkt: " + u.state->_supermaerkte[1].name);
  b = u.gespeicherteArtikel(u.supermarkt(1));
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].anzahl, 5);
}

// Test a damaged stored list of another supermarket stops that line: a message names the
// supermarket, the stored text stays as it was, the note stays undistributed; other lines go on.
TEST(NotizVerteilung, BeschaedigteZielliste) {
  Umgebung u;
  u.start();
  const std::string key = "korvella_" + u.supermarkt(1);
  u.prefs->setString(key, "[{\"id\": kaputt");
  const std::string id = u.notiz("Milch");
  u.verteilen({id}, 1);
  EXPECT_EQ(u.gespeichert(key), "[{\"id\": kaputt");
  EXPECT_FALSE(u.gespeicherteNotiz(id).istVerteilt);
  ASSERT_GE(u.nui.nachrichten.size(), 2u);
  const std::string& meldung = u.nui.nachrichten[u.nui.nachrichten.size() - 2];
  EXPECT_NE(meldung.find("\"" + u.state->_supermaerkte[1].name + "\""), std::string::npos)
      << meldung;
  EXPECT_NE(meldung.find("beschädigt"), std::string::npos) << meldung;
  // Nothing was written, so nothing was created.
  EXPECT_EQ(u.nui.letzte(), "Es wurden 0 Notizen verteilt und 0 Artikel erstellt.");
}

// Test a note with blank lines only makes no article, stays undistributed and is counted
// neither as note nor as line.
TEST(NotizVerteilung, NurLeereZeilen) {
  Umgebung u;
  u.start();
  Notiz leer{"n-leer", " \n\t\n ", jetzt(), false};
  u.state->_notizHinzufuegen(leer);
  const std::string milch = u.notiz("Milch");
  u.verteilen({"n-leer", milch});
  EXPECT_EQ(u.state->_artikel.size(), 1u);
  EXPECT_FALSE(u.gespeicherteNotiz("n-leer").istVerteilt);
  EXPECT_TRUE(u.gespeicherteNotiz(milch).istVerteilt);
  EXPECT_EQ(u.nui.letzte(), "Es wurden 1 Notizen verteilt und 1 Artikel erstellt.");
}

// Test taking back clears the mark of the selected distributed notes only, leaves their articles
// on the list, tells how many, and redraws the shopping list.
TEST(NotizVerteilung, Zuruecknehmen) {
  Umgebung u;
  u.start();
  const std::string id = u.notiz("3 Äpfel");
  u.verteilen({id});
  const std::string offen = u.notiz("Brot");
  EXPECT_TRUE(u.seite().hatVerteilte());

  u.seite().zuruecknehmenStarten();
  u.seite().auswahlUmschalten(offen);  // not distributed: not selectable
  EXPECT_TRUE(u.seite().ausgewaehlt().empty());
  u.seite().alleVerteiltenAuswaehlen();
  EXPECT_EQ(u.seite().ausgewaehlt(), std::set<std::string>{id});
  const int vorher = u.ui.neuGezeichnet;
  u.seite()._notizenZuruecknehmen();

  EXPECT_FALSE(u.gespeicherteNotiz(id).istVerteilt);
  EXPECT_NE(u.aufListe("Aepfel"), nullptr);
  EXPECT_EQ(u.nui.letzte(), "1 Notizen wurden zurückgenommen");
  EXPECT_GT(u.ui.neuGezeichnet, vorher);
  EXPECT_EQ(u.seite().modus(), NotizbuchModus::normal);
  EXPECT_FALSE(u.seite().hatVerteilte());
}

// Test nothing selected or no supermarket: the message, and nothing changes.
TEST(NotizVerteilung, OhneAuswahlOderSupermarkt) {
  Umgebung u;
  u.start();
  u.notiz("Milch");
  u.seite().verteilenStarten();
  warteBlockierend(u.seite()._notizenVerteilen());
  EXPECT_EQ(u.nui.letzte(), "Keine Notizen ausgewählt");
  u.seite().zuruecknehmenStarten();
  u.seite()._notizenZuruecknehmen();
  EXPECT_EQ(u.nui.letzte(), "Keine Notizen ausgewählt");
  EXPECT_TRUE(u.state->_artikel.empty());

  Umgebung ohne;
  ohne.prefs->setString("supermaerkte", "[]");
  ohne.start();
  const std::string id = ohne.notiz("Milch");
  ohne.seite().verteilenStarten();
  ohne.seite().auswahlUmschalten(id);
  warteBlockierend(ohne.seite()._notizenVerteilen());
  EXPECT_EQ(ohne.nui.letzte(), "Supermarkt auswählen");
  EXPECT_EQ(ohne.seite().modus(), NotizbuchModus::verteilen);
}

// Test without any category the standard category "Sonstiges" is created once and used, and the
// message says so.
TEST(NotizVerteilung, OhneKategorienEntstehtSonstiges) {
  Umgebung u;
  u.prefs->setString("kategorien", "[]");
  u.start();
  ASSERT_TRUE(u.state->_kategorien.empty());
  EXPECT_FALSE(u.seite().gewaehlteKategorie());
  u.verteilen({u.notiz("Hafermilch\nBrot")});

  ASSERT_EQ(u.state->_kategorien.size(), 1u);
  EXPECT_EQ(u.state->_kategorien[0].name, "Sonstiges");
  const auto gespeichert = test::ausText<Kategorie>(*u.gespeichert("kategorien"));
  ASSERT_EQ(gespeichert.size(), 1u);
  ASSERT_EQ(u.state->_artikel.size(), 2u);
  for (const auto& a : u.state->_artikel) EXPECT_EQ(a.kategorie, "Sonstiges") << a.name;
  EXPECT_EQ(u.nui.letzte(),
            "Es wurden 1 Notizen verteilt und 2 Artikel erstellt. Die Kategorie „Sonstiges“ "
            "wurde angelegt.");
}

// Test an interface language other than German without online translation: a name found in
// the built-in table's product names becomes that standard product with its translations.
TEST(NotizVerteilung, TextTabelleFindetProdukt) {
  Umgebung u("offline");
  u.sprache("en");
  u.start();
  u.verteilen({u.notiz("2 Apples")});
  const KorvellanItem* a = u.aufListe("Aepfel");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->anzahl, 2);
  EXPECT_EQ(a->kategorie, "Obst & Gemuese");
  ASSERT_TRUE(a->nameTranslations);
  EXPECT_EQ(a->nameTranslations->at("en"), "Apples");
  EXPECT_EQ(a->nameTranslations->at("pl"), "Jabłka");
  // The German entry would only repeat the name and hide the table's "Äpfel".
  EXPECT_FALSE(a->nameTranslations->contains("de"));
  // The closing message speaks the interface language too.
  EXPECT_EQ(u.nui.letzte(), "1 notes distributed and 1 items created.");
}

class OnlineVerteilung : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("KORVELLA_GEHEIMNISSE", "datei", 1);
    MlTranslator::zuruecksetzen();
    u.prefs->setString(schluessel::kMymemoryUrl, server.basis());
    MlTranslator::initialize(*u.prefs, geheim);
    MlTranslator::_aktuellerUebersetzer = UebersetzerTyp::mymemory;
  }
  void TearDown() override { MlTranslator::zuruecksetzen(); }

  static test::FakeDienstServer::Antwort mymemory(const std::string& text) {
    test::FakeDienstServer::Antwort a;
    a.koerper = Json{{"responseData", {{"translatedText", text}}}}.dump();
    return a;
  }
  static std::string decode(const std::string& s) {
    gchar* d = g_uri_unescape_string(s.c_str(), nullptr);
    std::string r = d ? d : "";
    g_free(d);
    return r;
  }

  Umgebung u{"online"};
  test::TempVerzeichnis geheimOrt;
  GeheimSpeicher geheim{geheimOrt.pfad(), GeheimSpeicher::Ort::nurDatei};
  test::FakeDienstServer server;
};

// Test an English note: the name is translated into German online; count, unit and quantity are
// the user's own unless only the German text carries a count; the missing languages are asked
// for behind the banner, tags are removed and a failed language is left out.
TEST_F(OnlineVerteilung, EnglischeNotiz) {
  struct Fall {
    const char* zeile;
    const char* deutsch;
    long long anzahl;
    std::optional<Mengeneinheit> einheit;
  };
  const Fall faelle[] = {
      {"two apples", "zwei Äpfel", 2, std::nullopt},
      {"3 apples", "Äpfel", 3, std::nullopt},
      {"2 apples", "5 Äpfel", 2, std::nullopt},
      {"500 g apples", "Äpfel", 1, Mengeneinheit::gramm},
  };
  u.sprache("en");
  u.start();
  std::map<std::string, std::string> deutsch;
  for (const Fall& f : faelle) deutsch[f.zeile] = f.deutsch;
  std::vector<bool> bannerBeiAnfrage;
  server.beantworte([&](const test::FakeDienstServer::Anfrage& a) {
    std::string q, paar;
    gchar** teile = g_strsplit(a.query.c_str(), "&", -1);
    for (gchar** t = teile; *t; ++t) {
      std::string s = *t;
      if (s.rfind("q=", 0) == 0) q = decode(s.substr(2));
      if (s.rfind("langpair=", 0) == 0) paar = decode(s.substr(9));
    }
    g_strfreev(teile);
    if (paar == "en|de") return mymemory(deutsch[q]);
    bannerBeiAnfrage.push_back(u.state->uebersetzungsBanner().has_value());
    if (paar == "de|pl") return mymemory("<b>Jabłka</b>");
    if (paar == "de|nl") return mymemory("Appels");
    test::FakeDienstServer::Antwort kaputt;
    kaputt.status = 500;
    return kaputt;
  });

  std::optional<TextMap> ersteUebersetzungen;
  for (const Fall& f : faelle) {
    u.state->bestand().artikelBearbeiten().clear();
    u.verteilen({u.notiz(f.zeile)});
    const KorvellanItem* a = u.aufListe("Aepfel");
    ASSERT_NE(a, nullptr) << f.zeile;
    EXPECT_EQ(a->anzahl, f.anzahl) << f.zeile;
    EXPECT_EQ(a->einheit, f.einheit) << f.zeile;
    EXPECT_EQ(a->kategorie, "Obst & Gemuese") << f.zeile;
    if (!ersteUebersetzungen) ersteUebersetzungen = a->nameTranslations;
  }
  // "two apples": the German text found the product, which brings no translations of its own.
  ASSERT_TRUE(ersteUebersetzungen);
  EXPECT_EQ(*ersteUebersetzungen, (TextMap{{"en", "two apples"},
                                           {"pl", "Jabłka"},
                                           {"nl", "Appels"}}));
  ASSERT_FALSE(bannerBeiAnfrage.empty());
  for (bool b : bannerBeiAnfrage) EXPECT_TRUE(b);
  EXPECT_FALSE(u.state->uebersetzungsBanner());
}

// Test a failing translation into German leaves the line as written; the category search then
// finds nothing and the article keeps the English name in the chosen category.
TEST_F(OnlineVerteilung, UebersetzungFehlgeschlagen) {
  u.sprache("en");
  u.start();
  server.antworte(500, "");
  u.seite().kategorieWaehlen("Getraenke");
  u.verteilen({u.notiz("oat milk")});
  ASSERT_EQ(u.state->_artikel.size(), 1u);
  EXPECT_EQ(u.state->_artikel[0].name, "oat milk");
  EXPECT_EQ(u.state->_artikel[0].kategorie, "Getraenke");
  EXPECT_EQ(u.nui.letzte(), "1 notes distributed and 1 items created.");
}

// ---- The searches, without a screen ----

Kategorie mitUebersetzungen() {
  Kategorie k = kategorie("k1", "Obst", {"Aepfel", "Birnen"});
  k.produkteTranslations = TextListenMap{{"en", {"Apples", "Pears"}}, {"pl", {"Jabłka"}}};
  k.nameTranslations = TextMap{{"en", "Fruit"}};
  return k;
}

// Test the three stages of the search in one category, the translations each collects, and the
// built-in table as the screen's fourth stage.
TEST(StandardProduktSuche, Stufen) {
  const std::vector<Kategorie> kategorien{kategorie("k0", "Getraenke", {"Wasser"}),
                                          mitUebersetzungen()};
  auto info = sucheStandardProduktInKategorien("aepfel", kategorien);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->deutscherName, "Aepfel");
  EXPECT_EQ(info->kategorie, "Obst");
  EXPECT_EQ(info->uebersetzungen, (TextMap{{"de", "Aepfel"}, {"en", "Apples"}, {"pl", "Jabłka"}}));

  info = sucheStandardProduktInKategorien("PEARS", kategorien);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->deutscherName, "Birnen");
  EXPECT_EQ(info->uebersetzungen, (TextMap{{"de", "Birnen"}, {"en", "Pears"}}));

  info = sucheStandardProduktInKategorien("fruit", kategorien);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->deutscherName, "Obst");
  EXPECT_EQ(info->uebersetzungen, (TextMap{{"de", "Obst"}, {"en", "Fruit"}}));

  EXPECT_FALSE(sucheStandardProduktInKategorien("Milk", kategorien));
  const std::vector<Kategorie> mitMilch{kategorie("k2", "Milchprodukte", {"Milch"})};
  EXPECT_FALSE(sucheStandardProduktInKategorien("Milk", mitMilch));
  info = sucheStandardProduktInKategorien("milk", mitMilch, true);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->deutscherName, "Milch");
  EXPECT_EQ(info->uebersetzungen.at("en"), "Milk");
  EXPECT_EQ(info->uebersetzungen.at("cs"), "Mléko");
}

// Test the German text of a name from the categories: a category's translated name gives its
// name, a German product gives itself; nothing else.
TEST(StandardProduktSuche, UebersetzungInKategorien) {
  const std::vector<Kategorie> kategorien{mitUebersetzungen()};
  EXPECT_EQ(sucheUebersetzungInKategorien("FRUIT", "en", kategorien), "Obst");
  EXPECT_EQ(sucheUebersetzungInKategorien("birnen", "en", kategorien), "Birnen");
  EXPECT_FALSE(sucheUebersetzungInKategorien("Fruit", "pl", kategorien));
  EXPECT_FALSE(sucheUebersetzungInKategorien("Pears", "en", kategorien));
}

// Test combining the line's reading with the reading of its German text.
TEST(ZeileLesen, ZweiLesungen) {
  struct Fall {
    const char* zeile;
    std::optional<std::string> deutsch;
    GeleseneZeile erwartet;
  };
  const Fall faelle[] = {
      {"3 Äpfel", std::nullopt, {"aepfel", 3, std::nullopt, std::nullopt, std::nullopt}},
      {"two apples", "zwei Äpfel", {"two apples", 2, std::nullopt, std::nullopt, "aepfel"}},
      {"3 apples", "Äpfel", {"apples", 3, std::nullopt, std::nullopt, "Äpfel"}},
      {"3 apples", "2 Äpfel", {"apples", 3, std::nullopt, std::nullopt, "aepfel"}},
      {"milk", "1 Liter Milch", {"milk", 1, std::nullopt, std::nullopt, "milch"}},
      {"milk", "2 Liter Milch", {"milk", 1, std::nullopt, std::nullopt, "milch"}},
      {"milk", "drei Milch", {"milk", 3, std::nullopt, std::nullopt, "milch"}},
  };
  for (const Fall& f : faelle) {
    const GeleseneZeile g = zeileLesen(f.zeile, f.deutsch);
    EXPECT_EQ(g.anzahl, f.erwartet.anzahl) << f.zeile;
    EXPECT_EQ(g.originalText, f.erwartet.originalText) << f.zeile;
    EXPECT_EQ(g.name, f.erwartet.name) << f.zeile;
  }
  EXPECT_EQ(notizZeilen(" a \n\n\tb\r\n  "), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(ohneTags("<g id=\"1\">Jabłka</g> <b>"), "Jabłka ");
}

}  // namespace
}  // namespace korvella
