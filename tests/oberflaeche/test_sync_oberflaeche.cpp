// The sync in the window and sharing: the settings' sync section pressed as a user does against
// a small CalDAV server on 127.0.0.1, the app bar's state, the menu entries, and the share
// dialog with its QR code and copy button.
#include "test_artikel_seiten_hilfe.hpp"

#include <fstream>
#include <sstream>

#include "logik/geheim_speicher.hpp"
#include "logik/liste_teilen.hpp"
#include "logik/listen_bestand.hpp"
#include "logik/praeferenz_schluessel.hpp"
#include "logik/sync/sync_steuerung.hpp"
#include "seiten/einstellungen_page.hpp"
#include "seiten/korvella_page.hpp"
#include "seiten/sync_abschnitt.hpp"
#include "testhilfe/fake_caldav.hpp"
#include "widgets/listen_app_bar.hpp"
#include "widgets/popup_menue.hpp"

namespace korvella::test {
namespace {

KorvellanItem artikel(std::string id, std::string name) {
  KorvellanItem a;
  a.id = std::move(id);
  a.name = std::move(name);
  return a;
}

class SyncOberflaeche : public ArtikelSeitenTest {
 protected:
  void SetUp() override {
    ArtikelSeitenTest::SetUp();
    liste_ = dynamic_cast<KorvellaPage*>(&app_->aktuelleSeite());
    ASSERT_NE(liste_, nullptr);
  }
  // The list page, also while another page lies over it.
  KorvellaPage& liste() { return *liste_; }

  Gtk::Button* menueEintrag(const std::string& wert) {
    liste().appBar().menue().popover().popup();
    laufenBisRuhig();
    return liste().appBar().menue().zeile(wert);
  }

  SyncAbschnitt& abschnittOeffnen() {
    auto* eintrag = menueEintrag("einstellungen");
    if (eintrag == nullptr) throw std::runtime_error("no settings entry");
    druecken(*eintrag);
    auto* seite = oben<EinstellungenPage>();
    if (seite == nullptr) throw std::runtime_error("settings page did not open");
    return findeAls<SyncAbschnitt>(*seite, "sync-abschnitt");
  }

  void einrichten(SyncAbschnitt& s, const std::string& passwort) {
    tippen(s.adresse(), dav_.adresse());
    tippen(s.benutzer(), "anna");
    tippen(s.passwort(), passwort);
    druecken(s.speichern());
    ASSERT_TRUE(laufenBis([&] { return s.speichern().is_sensitive() && !liste().sync().laeuft(); }));
  }

  std::string geheimnisDatei() {
    std::ifstream f(GeheimSpeicher(daten_.pfad()).dateiPfad());
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }

  FakeCaldav dav_;
  KorvellaPage* liste_ = nullptr;
};

// Test setting up in the section: the server is checked first, the password lands in the
// secret store only (shown shortened), the list goes to the server at once, and the last
// sync's time shows.
TEST_F(SyncOberflaeche, EinrichtenSendetDieListe) {
  dav_.passwort = "sehr-geheim-1234";
  const std::string markt = liste().bestand().ausgewaehlterSupermarktId();
  ASSERT_FALSE(markt.empty());
  liste().bestand().setArtikel(markt, {artikel("a1", "Milch"), artikel("a2", "Brot")});
  laufenBisRuhig();
  EXPECT_EQ(menueEintrag("sync_jetzt"), nullptr);
  liste().appBar().menue().popover().popdown();
  EXPECT_FALSE(liste().appBar().syncZustand().is_visible());

  auto& s = abschnittOeffnen();
  EXPECT_TRUE(s.is_visible());
  EXPECT_FALSE(s.jetzt().is_visible());
  einrichten(s, "sehr-geheim-1234");
  ASSERT_TRUE(laufenBis([&] { return dav_.puts >= 2 && !liste().sync().laeuft(); }))
      << dav_.puts << " " << dav_.listen.size() << " " << liste().sync().letzterFehler() << " "
      << s.meldung().get_text() << " " << dav_.server().anfragen().size();

  EXPECT_EQ(s.meldung().get_text(), "Synchronisation eingerichtet");
  EXPECT_EQ(s.passwort().get_text(), "");
  const std::string zustand = s.passwortZustand().get_text();
  EXPECT_EQ(zustand.find("sehr-geheim-1234"), std::string::npos) << zustand;
  EXPECT_EQ(zustand.rfind("Gespeichert: ", 0), 0u) << zustand;
  // The password is in the secret store, never among the settings.
  auto& prefs = PraeferenzSpeicher::instanz();
  EXPECT_EQ(prefs.getString(schluessel::kSyncUrl).value_or(""), dav_.adresse());
  for (const auto& key : prefs.getKeys())
    EXPECT_EQ(prefs.getString(key).value_or("").find("sehr-geheim-1234"), std::string::npos) << key;
  EXPECT_NE(geheimnisDatei().find("sehr-geheim-1234"), std::string::npos);

  // Each supermarket is a task list; this one holds both articles.
  bool gefunden = false;
  for (const auto& [pfad, l] : dav_.listen)
    if (l.aufgaben.size() == 2) gefunden = true;
  EXPECT_TRUE(gefunden);
  EXPECT_TRUE(s.jetzt().is_visible());
  EXPECT_TRUE(s.jetzt().is_sensitive());
  EXPECT_EQ(s.letzte().get_text().rfind("Letzte Synchronisation: 2", 0), 0u) << s.letzte().get_text();
  EXPECT_FALSE(s.fehler().is_visible());
  EXPECT_EQ(liste().sync().zustand(), sync::SyncSteuerung::Zustand::synchron);
}

// Test a password the server refuses: nothing is stored, the section says why in plain words.
TEST_F(SyncOberflaeche, AbgelehntesPasswortSpeichertNichts) {
  auto& s = abschnittOeffnen();
  einrichten(s, "falsch");
  EXPECT_NE(s.meldung().get_text().find("lehnt Benutzername oder Passwort ab"), std::string::npos)
      << s.meldung().get_text();
  EXPECT_FALSE(PraeferenzSpeicher::instanz().getString(schluessel::kSyncUrl).has_value());
  EXPECT_EQ(geheimnisDatei().find("falsch"), std::string::npos);
  EXPECT_EQ(s.passwortZustand().get_text(), "Kein Passwort gespeichert");
  EXPECT_FALSE(s.jetzt().is_visible());
  EXPECT_FALSE(liste().sync().eingerichtet());
}

// Test a server that fails after setup: "Jetzt synchronisieren" shows the error in the section
// and the app bar, the list stays as it was; the next good sync clears the error.
TEST_F(SyncOberflaeche, FehlerZeigtSichUndVergeht) {
  const std::string markt = liste().bestand().ausgewaehlterSupermarktId();
  liste().bestand().setArtikel(markt, {artikel("a1", "Milch")});
  auto& s = abschnittOeffnen();
  einrichten(s, "geheim");
  ASSERT_TRUE(laufenBis([&] { return dav_.puts >= 1 && !liste().sync().laeuft(); }));

  dav_.fehler = 500;
  druecken(s.jetzt());
  ASSERT_TRUE(laufenBis([&] { return !liste().sync().laeuft(); }));
  laufenBisRuhig();
  EXPECT_TRUE(s.fehler().is_visible());
  EXPECT_NE(s.fehler().get_text().find("Fehler 500"), std::string::npos) << s.fehler().get_text();
  EXPECT_EQ(liste().sync().zustand(), sync::SyncSteuerung::Zustand::fehler);
  EXPECT_TRUE(liste().appBar().syncZustand().is_visible());
  EXPECT_NE(liste().appBar().syncZustand().get_tooltip_text().find("Fehler 500"),
            std::string::npos);
  ASSERT_EQ(liste().bestand().leseArtikel(markt).artikel.size(), 1u);

  dav_.fehler = 0;
  druecken(s.jetzt());
  ASSERT_TRUE(laufenBis([&] { return !liste().sync().laeuft(); }));
  laufenBisRuhig();
  EXPECT_FALSE(s.fehler().is_visible());
  EXPECT_EQ(liste().sync().zustand(), sync::SyncSteuerung::Zustand::synchron);
}

// Test the supermarket boxes: all take part at first; one switched off is left out of the
// stored choice and gets no task list; switched on again, all take part again.
TEST_F(SyncOberflaeche, SupermaerkteWaehlen) {
  auto& s = abschnittOeffnen();
  einrichten(s, "geheim");
  const auto maerkte = liste().bestand().supermaerkte();
  ASSERT_GE(maerkte.size(), 2u);
  for (const auto& m : maerkte) {
    ASSERT_NE(s.supermarkt(m.id), nullptr) << m.name;
    EXPECT_TRUE(s.supermarkt(m.id)->get_active());
  }
  Gtk::CheckButton& aus = *s.supermarkt(maerkte[1].id);
  aus.clicked();
  laufenBisRuhig();
  auto k = liste().sync().konfiguration();
  ASSERT_TRUE(k && k->supermaerkte);
  EXPECT_EQ(std::count(k->supermaerkte->begin(), k->supermaerkte->end(), maerkte[1].id), 0);
  EXPECT_EQ(k->supermaerkte->size(), maerkte.size() - 1);

  aus.clicked();
  laufenBisRuhig();
  k = liste().sync().konfiguration();
  ASSERT_TRUE(k);
  EXPECT_FALSE(k->supermaerkte.has_value());
}

// Test that a change in the list reaches the server by itself shortly after it was made, and
// that the main menu offers "Jetzt synchronisieren" once the sync is set up.
TEST_F(SyncOberflaeche, AenderungGehtVonSelbst) {
  auto& s = abschnittOeffnen();
  einrichten(s, "geheim");
  ASSERT_TRUE(laufenBis([&] { return !liste().sync().laeuft(); }));
  oben<EinstellungenPage>()->zurueckKnopf().clicked();
  laufenBisRuhig();
  const int vorher = dav_.puts;
  const std::string markt = liste().bestand().ausgewaehlterSupermarktId();
  liste().bestand().setArtikel(markt, {artikel("neu", "Käse")});
  laufenBisRuhig();
  EXPECT_EQ(liste().sync().zustand(), sync::SyncSteuerung::Zustand::wartet);
  ASSERT_TRUE(laufenBis([&] { return dav_.puts > vorher && !liste().sync().laeuft(); }));

  auto* eintrag = menueEintrag("sync_jetzt");
  ASSERT_NE(eintrag, nullptr);
  EXPECT_TRUE(eintrag->is_sensitive());
}

// Test the share dialog: the list as text, the same text in the copy button's clipboard, a QR
// code while the text fits, and the pointer to the sync when it does not.
TEST_F(SyncOberflaeche, TeilenDialog) {
  const std::string markt = liste().bestand().ausgewaehlterSupermarktId();
  liste().bestand().setArtikel(markt, {artikel("a1", "Milch"), artikel("a2", "Brot")});
  laufenBisRuhig();
  auto* eintrag = menueEintrag("liste_teilen");
  ASSERT_NE(eintrag, nullptr);
  druecken(*eintrag);
  auto& text = findeAls<Gtk::TextView>(*app_, "teilen-text");
  const std::string gezeigt = text.get_buffer()->get_text();
  EXPECT_NE(gezeigt.find("Milch"), std::string::npos) << gezeigt;
  EXPECT_NE(gezeigt.find("Brot"), std::string::npos) << gezeigt;
  EXPECT_NE(finde(*app_, "teilen-qr"), nullptr);
  EXPECT_EQ(finde(*app_, "teilen-zu-lang"), nullptr);
  druecken(findeAls<Gtk::Button>(*app_, "teilen-kopieren"));
  EXPECT_EQ(Gtk::Clipboard::get()->wait_for_text(), gezeigt);
  EXPECT_TRUE(findeAls<Gtk::Label>(*app_, "teilen-kopiert").is_visible());
  druecken(findeAls<Gtk::Button>(*app_, "teilen-schliessen"));
  EXPECT_EQ(finde(*app_, "teilen-dialog"), nullptr);

  std::vector<KorvellanItem> viele;
  for (int i = 0; i < 300; ++i)
    viele.push_back(artikel("v" + std::to_string(i), "Artikel Nummer " + std::to_string(i)));
  liste().bestand().setArtikel(markt, std::move(viele));
  laufenBisRuhig();
  druecken(*menueEintrag("liste_teilen"));
  EXPECT_EQ(finde(*app_, "teilen-qr"), nullptr);
  EXPECT_TRUE(findeAls<Gtk::Label>(*app_, "teilen-zu-lang").is_visible());
  EXPECT_NE(findeAls<Gtk::TextView>(*app_, "teilen-text").get_buffer()->get_text().find(
                "Artikel Nummer 299"),
            std::string::npos);
  druecken(findeAls<Gtk::Button>(*app_, "teilen-schliessen"));
}

}  // namespace
}  // namespace korvella::test
