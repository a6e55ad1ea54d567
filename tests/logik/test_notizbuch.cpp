// The notebook page's state and its management sheet against scripted callbacks: notes, modes,
// cards, dates, notebooks, copying, and the exchange file on disk.
#include <gtest/gtest.h>

#include <fstream>

#include "logik/fakes/fake_notizbuch_oberflaeche.hpp"
#include "logik/notizbuch_datei.hpp"
#include "logik/notizbuch_state.hpp"
#include "logik/notizbuch_verwaltung.hpp"
#include "testhilfe/endlose_pipe.hpp"
#include "testhilfe/temp_verzeichnis.hpp"
#include "utils/zeit.hpp"

namespace korvella {
namespace {

using namespace std::chrono;

Notiz notiz(std::string id, std::string text, bool verteilt = false) {
  return Notiz{std::move(id), std::move(text), jetzt(), verteilt};
}

Notizbuch buch(std::string id, std::string name, std::vector<Notiz> notizen = {}) {
  Notizbuch b;
  b.id = std::move(id);
  b.name = std::move(name);
  b.notizen = std::move(notizen);
  return b;
}

// The screen's side: records every callback.
struct Bildschirm {
  std::vector<Supermarkt> supermaerkte{Supermarkt{"s1", "Aldi", "#E31837", {}, {}}};
  std::vector<Kategorie> kategorien{Kategorie{"k1", "Getraenke", {}, {}, {}, {}}};
  std::vector<std::string> aufrufe;
  std::vector<Notizbuch> gespeichert;
  std::optional<std::string> gespeichertId;
  int neuGezeichnet = 0;

  NotizbuchEingaben eingaben(std::vector<Notizbuch> buecher,
                             std::optional<std::string> aktuell = std::nullopt) {
    return NotizbuchEingaben{
        std::move(buecher),
        std::move(aktuell),
        [this](const Notiz& n) { aufrufe.push_back("hinzufuegen " + n.text); },
        [this](const Notiz& n) { aufrufe.push_back("loeschen " + n.text); },
        [this](const Notiz& n) { aufrufe.push_back("bearbeiten " + n.text); },
        [this](std::vector<Notizbuch> l, std::optional<std::string> id) {
          aufrufe.push_back("speichern");
          gespeichert = std::move(l);
          gespeichertId = std::move(id);
        },
        supermaerkte,
        kategorien,
        {},
        {},
        {},
        [this] { ++neuGezeichnet; },
    };
  }
};

class NotizbuchSeite : public ::testing::Test {
 protected:
  NotizbuchPageState& oeffnen(std::vector<Notizbuch> buecher,
                              std::optional<std::string> aktuell = std::nullopt) {
    seite = std::make_unique<NotizbuchPageState>(bildschirm.eingaben(std::move(buecher),
                                                                     std::move(aktuell)),
                                                 ui);
    return *seite;
  }
  std::vector<std::string> texte(const std::vector<NotizKarte>& karten) {
    std::vector<std::string> t;
    for (const auto& k : karten) t.push_back(k.text);
    return t;
  }

  Bildschirm bildschirm;
  test::FakeNotizbuchOberflaeche ui;
  std::unique_ptr<NotizbuchPageState> seite;
};

// Test what the page starts with: without notebooks a "Standard" one with the empty id, the
// first notebook current when none is given, the first supermarket and category chosen.
TEST_F(NotizbuchSeite, Anfang) {
  auto& s = oeffnen({});
  ASSERT_EQ(s.notizbuecher().size(), 1u);
  EXPECT_EQ(s.notizbuecher()[0].name, "Standard");
  EXPECT_EQ(s.aktuellesNotizbuchId(), "");
  EXPECT_EQ(s.titel(), "Notizbuch: Standard");
  EXPECT_EQ(s.gewaehlterSupermarkt(), "s1");
  EXPECT_EQ(s.gewaehlteKategorie(), "Getraenke");
  EXPECT_TRUE(s.keineNotizen());

  auto& t = oeffnen({buch("b1", "Einkauf"), buch("b2", "Haus")});
  EXPECT_EQ(t.aktuellesNotizbuchId(), "b1");
  auto& u = oeffnen({buch("b1", "Einkauf")}, "weg");
  EXPECT_EQ(u.aktuellesNotizbuch(), nullptr);
  EXPECT_EQ(u.titel(), "Notizbuch");
  EXPECT_TRUE(u.keineNotizen());
  EXPECT_EQ(u.hilfeTooltip(), "Hilfe");
}

// Test adding: trimmed text at the top, blank input adds nothing; the screen is told each time.
TEST_F(NotizbuchSeite, NotizHinzufuegen) {
  auto& s = oeffnen({buch("b1", "Einkauf", {notiz("n1", "Brot")})});
  EXPECT_TRUE(s._notizHinzufuegen("  Milch  "));
  EXPECT_FALSE(s._notizHinzufuegen(" \n\t "));
  EXPECT_FALSE(s._notizHinzufuegenVonSpracheingabe("   "));
  EXPECT_TRUE(s._notizHinzufuegenVonSpracheingabe("Eier"));
  EXPECT_EQ(texte(s.offeneKarten()), (std::vector<std::string>{"Eier", "Milch", "Brot"}));
  EXPECT_EQ(bildschirm.aufrufe, (std::vector<std::string>{"hinzufuegen Milch", "hinzufuegen Eier"}));
  const auto karte = s.offeneKarten()[1];
  EXPECT_EQ(karte.datum.size(), 5u);  // "08:05"
  EXPECT_EQ(karte.datum[2], ':');
}

// Test "zurück" deletes the newest note, also a distributed one; the trash can deletes at once.
TEST_F(NotizbuchSeite, Loeschen) {
  auto& s = oeffnen({buch("b1", "Einkauf", {notiz("n1", "Brot", true), notiz("n2", "Milch")})});
  s.neuesteNotizLoeschen();
  s.notizLoeschen("n2");
  s.neuesteNotizLoeschen();  // nothing left
  EXPECT_TRUE(s.keineNotizen());
  EXPECT_EQ(bildschirm.aufrufe, (std::vector<std::string>{"loeschen Brot", "loeschen Milch"}));
}

// Test the edit dialog: its texts, a new text is trimmed and passed on, an emptied text or
// "Abbrechen" keeps the old one.
TEST_F(NotizbuchSeite, Bearbeiten) {
  auto& s = oeffnen({buch("b1", "Einkauf", {notiz("n1", "Brot")})});
  ui.text.antworten = {std::string("  Vollkornbrot \n"), std::string("   "), std::nullopt};
  warteBlockierend(s._notizBearbeiten("n1"));
  ASSERT_EQ(ui.textDialoge.size(), 1u);
  EXPECT_EQ(ui.textDialoge[0].titel, "Notiz bearbeiten");
  EXPECT_EQ(ui.textDialoge[0].hinweis, "Notiz eingeben...");
  EXPECT_EQ(ui.textDialoge[0].text, "Brot");
  EXPECT_TRUE(ui.textDialoge[0].mehrzeilig);
  EXPECT_EQ(ui.textDialoge[0].bestaetigen, "Speichern");
  warteBlockierend(s._notizBearbeiten("n1"));
  warteBlockierend(s._notizBearbeiten("n1"));
  EXPECT_EQ(texte(s.offeneKarten()), std::vector<std::string>{"Vollkornbrot"});
  EXPECT_EQ(bildschirm.aufrufe, std::vector<std::string>{"bearbeiten Vollkornbrot"});
}

// Test the date text: time of day, yesterday, days ago, the date; a time in the future shows
// the date, never a negative count.
TEST_F(NotizbuchSeite, Datum) {
  const Zeitpunkt jetzt = *zeitAusIso("2026-12-15T09:30:00");
  struct Fall {
    const char* erstellt;
    const char* de;
    const char* en;
  };
  const Fall faelle[] = {
      {"2026-12-15T08:05:00", "08:05", "08:05"},
      {"2026-12-14T20:00:00", "20:00", "20:00"},  // yesterday evening, under 24 hours
      {"2026-12-14T03:30:00", "Gestern", "Yesterday"},
      {"2026-12-12T09:00:00", "Vor 3 Tagen", "3 days ago"},
      {"2026-12-09T09:31:00", "Vor 5 Tagen", "5 days ago"},
      {"2026-12-05T09:30:00", "5.12.2026", "5.12.2026"},
      {"2025-03-05T12:00:00", "5.3.2025", "5.3.2025"},
      {"2026-12-15T20:00:00", "20:00", "20:00"},  // later today: still the time
      {"2026-12-16T10:00:00", "16.12.2026", "16.12.2026"},
      {"2027-01-20T10:00:00", "20.1.2027", "20.1.2027"},
  };
  for (const Fall& f : faelle) {
    const Zeitpunkt t = *zeitAusIso(f.erstellt);
    EXPECT_EQ(NotizbuchPageState::_formatDate(t, jetzt, "de"), f.de) << f.erstellt;
    EXPECT_EQ(NotizbuchPageState::_formatDate(t, jetzt, "en"), f.en) << f.erstellt;
  }
}

// Test what each mode offers on the cards, the selection rules, the counter and the panel.
TEST_F(NotizbuchSeite, ModiUndKarten) {
  auto& s = oeffnen({buch("b1", "Einkauf", {notiz("n1", "Brot"), notiz("n2", "Milch", true),
                                            notiz("n3", "Eier")})});
  EXPECT_TRUE(s.hatVerteilte());
  EXPECT_FALSE(s.verteilenPanel());
  for (const auto& k : s.offeneKarten()) {
    EXPECT_FALSE(k.auswaehlbar);
    EXPECT_TRUE(k.knoepfe);
    EXPECT_TRUE(k.wischbar);
  }
  EXPECT_FALSE(s.verteilteKarten()[0].knoepfe);
  EXPECT_TRUE(s.verteilteKarten()[0].wischbar);

  s.verteilenStarten();
  s.auswahlUmschalten("n2");  // distributed: not selectable here
  s.auswahlUmschalten("n1");
  s.auswahlUmschalten("n3");
  EXPECT_EQ(s.ausgewaehlt(), (std::set<std::string>{"n1", "n3"}));
  for (const auto& k : s.offeneKarten()) {
    EXPECT_TRUE(k.auswaehlbar && k.ausgewaehlt);
    EXPECT_FALSE(k.knoepfe || k.wischbar);
  }
  const NotizKarte v = s.verteilteKarten()[0];
  EXPECT_FALSE(v.auswaehlbar || v.knoepfe || v.wischbar);
  auto panel = s.verteilenPanel();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->zaehler, "2 Notizen ausgewählt");
  EXPECT_EQ(panel->titel, "Notizen an Supermarkt verteilen");
  EXPECT_EQ(panel->supermaerkte, (std::vector<AuswahlEintrag>{{"s1", "Aldi"}}));
  EXPECT_EQ(panel->kategorien, (std::vector<AuswahlEintrag>{{"Getraenke", "Getränke"}}));
  s.auswahlUmschalten("n1");
  EXPECT_EQ(s.verteilenPanel()->zaehler, "1 Notizen ausgewählt");

  s.modusBeenden();
  EXPECT_TRUE(s.ausgewaehlt().empty());
  s.zuruecknehmenStarten();
  s.auswahlUmschalten("n1");
  EXPECT_TRUE(s.ausgewaehlt().empty());
  for (const auto& k : s.offeneKarten()) EXPECT_TRUE(k.knoepfe && !k.auswaehlbar);
  s.alleVerteiltenAuswaehlen();
  EXPECT_EQ(s.ausgewaehlt(), std::set<std::string>{"n2"});
  EXPECT_TRUE(s.verteilteKarten()[0].ausgewaehlt);

  auto& ohne = oeffnen({buch("b1", "Einkauf", {notiz("n1", "Brot")})});
  EXPECT_FALSE(ohne.hatVerteilte());
  EXPECT_FALSE(ohne.schleierText());
}

// ---- Management sheet ----

class NotizbuchVerwaltung : public NotizbuchSeite {
 protected:
  NotizbuchVerwaltungState& sheet() {
    if (!verwaltung)
      verwaltung = std::make_unique<NotizbuchVerwaltungState>(*seite, [this] { ++sheetGezeichnet; });
    return *verwaltung;
  }
  std::unique_ptr<NotizbuchVerwaltungState> verwaltung;
  int sheetGezeichnet = 0;
};

std::vector<std::string> chipTexte(const NotizbuchZeile& z) {
  std::vector<std::string> t;
  for (const auto& c : z.chips) t.push_back(c.text);
  return t;
}

// Test the rows and their chips: a single notebook offers no copy and no delete.
TEST_F(NotizbuchVerwaltung, ZeilenUndChips) {
  oeffnen({buch("b1", "Einkauf", {notiz("n1", "Brot"), notiz("n2", "Milch")})});
  auto zeilen = sheet().zeilen();
  ASSERT_EQ(zeilen.size(), 1u);
  EXPECT_EQ(zeilen[0].anzahl, "2 Notizen");
  EXPECT_TRUE(zeilen[0].aktiv);
  EXPECT_TRUE(zeilen[0].chips.empty());
  sheet().zeileAntippen(0);
  EXPECT_EQ(chipTexte(sheet().zeilen()[0]),
            (std::vector<std::string>{"Auswählen", "Umbenennen", "Exportieren"}));
  sheet().erstellen("  Haus ");
  zeilen = sheet().zeilen();
  ASSERT_EQ(zeilen.size(), 2u);
  EXPECT_EQ(zeilen[1].name, "Haus");
  EXPECT_TRUE(zeilen[1].aktiv);
  EXPECT_EQ(chipTexte(zeilen[0]), (std::vector<std::string>{"Auswählen", "Umbenennen",
                                                            "Exportieren", "Kopieren",
                                                            "Notizbuch löschen?"}));
  EXPECT_TRUE(zeilen[0].chips.back().destruktiv);
  sheet().zeileAntippen(1);
  EXPECT_FALSE(sheet().zeilen()[0].offen);
  sheet().zeileAntippen(1);
  EXPECT_EQ(sheet().offenerIndex(), -1);
  EXPECT_EQ(sheet().titel(), "Notizbücher");
}

// Test create, rename and delete change the page's list at once but reach the screen only with
// "Übernehmen"; deleting the selected notebook selects the first remaining one.
TEST_F(NotizbuchVerwaltung, ErstellenUmbenennenLoeschenUebernehmen) {
  auto& s = oeffnen({buch("b1", "Einkauf"), buch("b2", "Haus")}, "b2");
  ui.text.antworten = {std::string(" Garten "), std::string("   "), std::string("Haushalt")};
  warteBlockierend(sheet().neuDialog());
  ASSERT_EQ(ui.textDialoge.size(), 1u);
  EXPECT_EQ(ui.textDialoge[0].titel, "Neues Notizbuch");
  EXPECT_EQ(ui.textDialoge[0].label, "Name");
  EXPECT_EQ(ui.textDialoge[0].hinweis, "Notizbuch Name");
  EXPECT_EQ(ui.textDialoge[0].bestaetigen, "Erstellen");
  ASSERT_EQ(s.notizbuecher().size(), 3u);
  EXPECT_EQ(s.notizbuecher()[2].name, "Garten");
  EXPECT_EQ(sheet().ausgewaehlt(), s.notizbuecher()[2].id);
  warteBlockierend(sheet().neuDialog());  // blank: nothing
  EXPECT_EQ(s.notizbuecher().size(), 3u);

  warteBlockierend(sheet().umbenennenDialog("b2"));
  EXPECT_EQ(ui.textDialoge.back().titel, "Notizbuch umbenennen");
  EXPECT_EQ(ui.textDialoge.back().text, "Haus");
  EXPECT_EQ(ui.textDialoge.back().hinweis, "Neuer Name");
  EXPECT_EQ(s.notizbuecher()[1].name, "Haushalt");
  EXPECT_TRUE(bildschirm.aufrufe.empty());

  sheet().waehlen("b2");
  sheet().loeschen("b2");
  EXPECT_EQ(sheet().ausgewaehlt(), "b1");
  EXPECT_EQ(s.aktuellesNotizbuchId(), "b2");  // the page keeps its notebook until applied
  sheet().uebernehmen();
  EXPECT_EQ(s.aktuellesNotizbuchId(), "b1");
  EXPECT_EQ(bildschirm.aufrufe, std::vector<std::string>{"speichern"});
  EXPECT_EQ(bildschirm.gespeichertId, "b1");
  ASSERT_EQ(bildschirm.gespeichert.size(), 2u);
  EXPECT_EQ(bildschirm.gespeichert[1].name, "Garten");

  sheet().loeschen("b1");
  sheet().loeschen(s.notizbuecher()[0].id);  // the last one stays
  EXPECT_EQ(s.notizbuecher().size(), 1u);
}

// Test copying: the dialog lists the other notebooks and every note shortened to 30 characters;
// copies get new ids, are not distributed, go to the end of the target; the list is handed over.
TEST_F(NotizbuchVerwaltung, Kopieren) {
  const std::string lang = "1234567890123456789012345678901";  // 31 characters
  auto& s = oeffnen({buch("a", "A", {notiz("n1", "Brot", true), notiz("n2", lang),
                                     notiz("n3", "Äpfel\nund Birnen")}),
                     buch("b", "B", {notiz("m1", "Alt")})});
  ui.kopieren.antworten.push_back(KopierWahl{"b", {"n1", "n2"}});
  EXPECT_TRUE(warteBlockierend(s._kopiereNotizenZwischenBuechern("a")));
  ASSERT_EQ(ui.kopierDialoge.size(), 1u);
  const KopierDialog& d = ui.kopierDialoge[0];
  EXPECT_EQ(d.ziele, (std::vector<KopierDialog::Ziel>{{"b", "B"}}));
  ASSERT_EQ(d.notizen.size(), 3u);
  EXPECT_EQ(d.notizen[1].text, "123456789012345678901234567890...");
  EXPECT_EQ(d.notizen[2].text, "Äpfel und Birnen");
  EXPECT_EQ(d.zielPlatzhalter, "Auswählen");
  EXPECT_EQ(d.kopieren, "Notizen kopieren");

  const Notizbuch& b = s.notizbuecher()[1];
  ASSERT_EQ(b.notizen.size(), 3u);
  EXPECT_EQ(b.notizen[0].text, "Alt");
  EXPECT_EQ(b.notizen[1].text, "Brot");
  EXPECT_FALSE(b.notizen[1].istVerteilt);
  EXPECT_NE(b.notizen[1].id, "n1");
  EXPECT_EQ(b.notizen[2].text, lang);
  EXPECT_EQ(ui.letzte(), "2 Notizen kopiert");
  EXPECT_EQ(bildschirm.aufrufe, std::vector<std::string>{"speichern"});
  EXPECT_EQ(bildschirm.gespeichertId, "a");

  // Nothing chosen, cancelled, or no other notebook: no change.
  ui.kopieren.antworten.push_back(KopierWahl{"b", {}});
  EXPECT_FALSE(warteBlockierend(s._kopiereNotizenZwischenBuechern("a")));
  EXPECT_FALSE(warteBlockierend(s._kopiereNotizenZwischenBuechern("a")));
  auto& allein = oeffnen({buch("a", "A", {notiz("n1", "Brot")})});
  EXPECT_FALSE(warteBlockierend(allein._kopiereNotizenZwischenBuechern("a")));
  EXPECT_EQ(ui.kopierDialoge.size(), 3u);
}

// ---- Exchange file ----

class NotizbuchAustausch : public NotizbuchVerwaltung {
 protected:
  std::filesystem::path datei(const std::string& name, const std::string& inhalt) {
    auto p = ordner.pfad() / name;
    test::dateiSchreiben(p, inhalt);
    return p;
  }
  test::TempVerzeichnis ordner;
};

// Test export: the proposed name, one compact JSON object in the file, a replaced target with
// no temporary file left beside it, the message; a failed write says why and a cancel is silent.
TEST_F(NotizbuchAustausch, Export) {
  auto& s = oeffnen({buch("b1", "Einkauf", {notiz("n1", "Brot"), notiz("n2", "Milch", true)})});
  const auto ziel = datei("ziel.json", "alter Inhalt");
  ui.exportDatei = ziel;
  warteBlockierend(s._exportiereNotizbuch("b1"));
  EXPECT_EQ(ui.dateiDialoge, std::vector<std::string>{"Notizbuch exportieren | Einkauf.json"});
  EXPECT_EQ(ui.letzte(), "Notizbuch \"Einkauf\" exportiert");
  const std::string inhalt = test::dateiLesen(ziel);
  const Json j = Json::parse(inhalt);
  EXPECT_EQ(inhalt, j.dump());
  EXPECT_EQ(j["name"], "Einkauf");
  EXPECT_EQ(j["notizen"].size(), 2u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ordner.pfad()),
                          std::filesystem::directory_iterator()),
            1);
  EXPECT_EQ(notizbuchAusJsonText(inhalt), s.notizbuecher()[0]);

  ui.exportDatei = ordner.pfad() / "fehlt" / "x.json";
  warteBlockierend(s._exportiereNotizbuch("b1"));
  EXPECT_EQ(ui.letzte().rfind("Export fehlgeschlagen: ", 0), 0u) << ui.letzte();
  const auto anzahl = ui.nachrichten.size();
  ui.exportDatei.reset();
  warteBlockierend(s._exportiereNotizbuch("b1"));
  EXPECT_EQ(ui.nachrichten.size(), anzahl);
}

// Test import of a new name (a name differing only in case counts as new): a new notebook with
// new ids, the notes' texts, times and marks kept; the sheet then applies.
TEST_F(NotizbuchAustausch, ImportNeu) {
  auto& s = oeffnen({buch("b1", "Einkauf")});
  Notizbuch n = buch("fremd", "einkauf", {notiz("x1", "Brot", true), notiz("x2", "Milch")});
  ui.importDatei = datei("e.json", notizbuchAlsJsonText(n));
  warteBlockierend(sheet().importieren());
  EXPECT_TRUE(ui.konfliktDialoge.empty());
  ASSERT_EQ(s.notizbuecher().size(), 2u);
  const Notizbuch& neu = s.notizbuecher()[1];
  EXPECT_EQ(neu.name, "einkauf");
  EXPECT_NE(neu.id, "fremd");
  ASSERT_EQ(neu.notizen.size(), 2u);
  EXPECT_NE(neu.notizen[0].id, "x1");
  EXPECT_EQ(neu.notizen[0].text, "Brot");
  EXPECT_TRUE(neu.notizen[0].istVerteilt);
  EXPECT_EQ(neu.notizen[0].erstelltAm, n.notizen[0].erstelltAm);
  EXPECT_EQ(ui.letzte(), "Notizbuch \"einkauf\" importiert");
  EXPECT_EQ(bildschirm.gespeichert.size(), 2u);
  EXPECT_EQ(bildschirm.gespeichertId, "b1");
}

// Test the clash dialog's three answers.
TEST_F(NotizbuchAustausch, ImportKonflikt) {
  Notizbuch datei1 = buch("fremd", "Einkauf", {notiz("x1", "Brot"), notiz("x2", "Milch")});
  auto frisch = [&] {
    bildschirm = Bildschirm{};
    ui = test::FakeNotizbuchOberflaeche{};
    verwaltung.reset();
    oeffnen({buch("b1", "Einkauf", {notiz("n1", "Eier")}), buch("b2", "Haus")});
    ui.importDatei = datei("e.json", notizbuchAlsJsonText(datei1));
  };

  frisch();
  ui.konflikt.antworten.push_back(KonfliktWahl::hinzufuegen);
  warteBlockierend(sheet().importieren());
  ASSERT_EQ(ui.konfliktDialoge.size(), 1u);
  EXPECT_EQ(ui.konfliktDialoge[0].titel, "Notizbuch existiert bereits");
  EXPECT_EQ(ui.konfliktDialoge[0].text,
            "Ein Notizbuch mit dem Namen \"Einkauf\" existiert bereits mit 1 Notizen.\n\n"
            "Möchten Sie:\n• Die Notizen hinzufügen (an bestehendes Notizbuch anfügen)\n"
            "• Einen neuen Namen vergeben");
  ASSERT_EQ(seite->notizbuecher().size(), 2u);
  const auto& e = seite->notizbuecher()[0].notizen;
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[1].text, "Brot");
  EXPECT_NE(e[1].id, "x1");
  EXPECT_EQ(ui.letzte(), "2 Notizen zu \"Einkauf\" hinzugefügt");
  EXPECT_EQ(bildschirm.gespeichert[0].notizen.size(), 3u);

  // Rename: another notebook's name in other case is refused and the dialog reopens holding the
  // file's name; then a free name creates the notebook.
  frisch();
  ui.konflikt.antworten.push_back(KonfliktWahl::umbenennen);
  ui.text.antworten = {std::string("HAUS"), std::string(" Einkauf 2 ")};
  warteBlockierend(sheet().importieren());
  ASSERT_EQ(ui.textDialoge.size(), 2u);
  for (const auto& d : ui.textDialoge) {
    EXPECT_EQ(d.titel, "Neuen Namen eingeben");
    EXPECT_EQ(d.text, "Einkauf");
    EXPECT_EQ(d.bestaetigen, "OK");
  }
  ASSERT_EQ(ui.nachrichten.size(), 2u);
  EXPECT_EQ(ui.nachrichten[0], "Name \"HAUS\" existiert bereits");
  EXPECT_EQ(ui.nachrichten[1], "Notizbuch \"Einkauf 2\" importiert");
  ASSERT_EQ(seite->notizbuecher().size(), 3u);
  EXPECT_EQ(seite->notizbuecher()[2].name, "Einkauf 2");
  EXPECT_EQ(seite->notizbuecher()[0].notizen.size(), 1u);

  // Rename with an empty name, rename cancelled, and "Abbrechen": nothing changes.
  for (auto antwort : {std::optional<std::string>("  "), std::optional<std::string>()}) {
    frisch();
    ui.konflikt.antworten.push_back(KonfliktWahl::umbenennen);
    ui.text.antworten = {antwort};
    warteBlockierend(sheet().importieren());
    EXPECT_EQ(seite->notizbuecher().size(), 2u);
    EXPECT_TRUE(bildschirm.aufrufe.empty());
  }
  frisch();
  warteBlockierend(sheet().importieren());
  EXPECT_EQ(ui.konfliktDialoge.size(), 1u);
  EXPECT_EQ(seite->notizbuecher()[0].notizen.size(), 1u);
  EXPECT_TRUE(bildschirm.aufrufe.empty());
  EXPECT_TRUE(ui.nachrichten.empty());
}

// Test files that are no notebook: a clear message and no change.
TEST_F(NotizbuchAustausch, ImportKaputt) {
  std::string tief;
  for (int i = 0; i < 100000; ++i) tief += '[';
  struct Fall {
    std::string inhalt;
    std::string grund;
  };
  const Fall faelle[] = {
      {"{\"id\":\"a\",\"name\":", "not valid JSON"},
      {"", "not valid JSON"},
      {"[1,2]", "no JSON object"},
      {"{\"id\":\"a\"}", "name"},
      {"{\"id\":1,\"name\":\"x\"}", "id"},
      {"{\"id\":\"a\",\"name\":\"x\",\"notizen\":{}}", "notizen"},
      {"{\"id\":\"a\",\"name\":\"x\",\"notizen\":[{\"id\":\"n\",\"text\":\"t\"}]}", "erstelltAm"},
      {"{\"id\":\"a\",\"name\":\"x\"} {}", "not valid JSON"},
      {std::string("{\"id\":\"a\",\"name\":\"\xff\xfe\"}"), "not UTF-8"},
      {tief, "nested too deeply"},
  };
  for (const Fall& f : faelle) {
    bildschirm = Bildschirm{};
    ui = test::FakeNotizbuchOberflaeche{};
    verwaltung.reset();
    auto& s = oeffnen({buch("b1", "Einkauf")});
    ui.importDatei = datei("k.json", f.inhalt);
    warteBlockierend(sheet().importieren());
    EXPECT_EQ(s.notizbuecher().size(), 1u) << f.inhalt.substr(0, 60);
    EXPECT_TRUE(bildschirm.aufrufe.empty());
    ASSERT_EQ(ui.nachrichten.size(), 1u);
    EXPECT_EQ(ui.nachrichten[0].rfind("Import fehlgeschlagen: ", 0), 0u) << ui.nachrichten[0];
    EXPECT_NE(ui.nachrichten[0].find(f.grund), std::string::npos) << ui.nachrichten[0];
  }
  // A file that cannot be read.
  auto& s = oeffnen({buch("b1", "Einkauf")});
  ui.importDatei = ordner.pfad() / "gibt-es-nicht.json";
  warteBlockierend(s._importiereNotizbuch());
  EXPECT_EQ(ui.letzte().rfind("Import fehlgeschlagen: ", 0), 0u);
}

// Test sources past the size limit are refused with the limit named, whatever their size
// claims: a file of 33 MiB, /dev/zero (size 0, endless) and an endless pipe.
TEST_F(NotizbuchAustausch, ImportZuGross) {
  const std::filesystem::path gross = ordner.pfad() / "gross.json";
  std::ofstream(gross).close();
  std::filesystem::resize_file(gross, std::uintmax_t{33} << 20);
  test::EndlosePipe pipe("{\"id\":\"a\",\"name\":\"x\",\"notizen\":[");
  for (const std::filesystem::path& quelle : {gross, std::filesystem::path("/dev/zero"), pipe.pfad()}) {
    SCOPED_TRACE(quelle.string());
    bildschirm = Bildschirm{};
    ui = test::FakeNotizbuchOberflaeche{};
    verwaltung.reset();
    auto& s = oeffnen({buch("b1", "Einkauf")});
    ui.importDatei = quelle;
    warteBlockierend(s._importiereNotizbuch());
    EXPECT_EQ(s.notizbuecher().size(), 1u);
    EXPECT_TRUE(bildschirm.aufrufe.empty());
    ASSERT_EQ(ui.nachrichten.size(), 1u);
    EXPECT_EQ(ui.nachrichten[0], "Die Datei ist zu groß und wurde nicht gelesen: höchstens 32 MiB");
  }
  try {
    notizbuchDateiLesen("/dev/zero");
    ADD_FAILURE();
  } catch (const NotizbuchDateiFehler& e) {
    EXPECT_EQ(e.zuGrossGrenze(), kMaxNotizbuchBytes);
    EXPECT_STREQ(e.what(), "the file is too large to be a notebook (at most 32 MiB)");
  }
}

}  // namespace
}  // namespace korvella
