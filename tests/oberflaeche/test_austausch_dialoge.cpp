// The export and import dialogs of the shopping list, pressed like a user does, with a fake file
// chooser: the menu entries, the chips, the new-name check box, the alternative list, the
// option dialog, and what lands in the store and the file.

#include "test_korvella_page_hilfe.hpp"

#include <algorithm>

#include <gtkmm/checkbutton.h>
#include <gtkmm/comboboxtext.h>

#include "hilfe/tasten.hpp"
#include "korvella_engine/dienste.hpp"
#include "logik/listen_ansicht.hpp"
#include "seiten/austausch_dialoge.hpp"
#include "widgets/kurznachricht.hpp"

namespace korvella::test {
namespace {

struct FakeAuswahl : engine::DateiAuswahl {
  std::optional<std::string> pfad;
  std::string titel, vorschlag;
  std::vector<std::string> endungen;
  void speichern(GtkWindow*, const std::string& t, const std::string& v, const engine::DateiFilter& f,
                 Antwort antwort) override {
    titel = t;
    vorschlag = v;
    endungen = f.endungen;
    antwort(pfad);
  }
  void oeffnen(GtkWindow*, const std::string& t, const std::vector<engine::DateiFilter>& f, Antwort antwort) override {
    titel = t;
    endungen = f.at(0).endungen;
    antwort(pfad);
  }
};

class AustauschDialoge : public ListenSeite {
 protected:
  void SetUp() override {
    ListenSeite::SetUp();
    engine::pluginSetzen(engine::DateiAuswahl::kName, auswahl_);
  }
  void TearDown() override {
    ListenSeite::TearDown();
    engine::pluginSetzen(engine::DateiAuswahl::kName, nullptr);
  }
  // The main menu's entry, as the app bar hands it on; it must be one that can be chosen.
  void menue(const char* wert) {
    bool aktiv = false;
    for (const auto& m : seite_->state().hauptMenue())
      if (m.wert == wert) aktiv = m.aktiv;
    EXPECT_TRUE(aktiv) << wert;
    EXPECT_TRUE(seite_->state().menueGewaehlt(wert));
    laufenBisRuhig();
  }
  std::string t(const std::string& key) { return seite_->state().text(key); }
  Gtk::CheckButton* haken(Gtk::Widget& w, const std::string& name) {
    std::vector<Gtk::CheckButton*> alle;
    alleFinden(w, alle);
    for (auto* h : alle)
      if (h->get_label() == name || h->get_accessible()->get_name() == name) return h;
    return nullptr;
  }

  std::shared_ptr<FakeAuswahl> auswahl_ = std::make_shared<FakeAuswahl>();
};

// Test the export dialog: the supermarket chips of mode "einzelne", the count, a new name through
// the text input, the photo check box, and the file the export button writes.
TEST_F(AustauschDialoge, ExportMitAuswahlUndNeuemNamen) {
  bestand();
  starten();
  menue(menue::kArtikelExport);
  auto& dialog = oben();
  EXPECT_TRUE(zeigtText(dialog, t("export_optionen")));
  EXPECT_TRUE(zeigtText(dialog, t("supermaerkte")));
  EXPECT_EQ(knopfMitText(dialog, "Aldi"), nullptr);  // mode "alle" shows no supermarket chips

  druecken(knopfMitText(dialog, t("einzelne_supermaerkte_exportieren")));
  druecken(knopfMitText(oben(), "Aldi"));
  EXPECT_TRUE(zeigtText(oben(), mitAnzahl(t("supermarkt_ausgewaehlt"), 1)));

  // Ticking the new-name box opens the text input; its answer shows as a chip.
  haken(oben(), t("neuer_supermarkt_name"))->set_active(true);
  laufenBisRuhig();
  auto& eingabe = oben();
  std::vector<Gtk::Entry*> felder;
  alleFinden(eingabe, felder);
  ASSERT_EQ(felder.size(), 1u);
  felder[0]->set_text("Wochenmarkt");
  druecken(knopfMitText(eingabe, t("weiter")));
  EXPECT_TRUE(haken(oben(), t("neuer_supermarkt_name"))->get_active());
  ASSERT_NE(knopfMitText(oben(), "Wochenmarkt"), nullptr);

  auto* bilder = haken(oben(), t("bilder_exportieren"));
  ASSERT_NE(bilder, nullptr);
  bilder->set_active(true);
  laufenBisRuhig();
  EXPECT_TRUE(haken(oben(), t("bilder_exportieren"))->get_active());
  auswahl_->pfad = (daten_.pfad() / "export.csv").string();
  druecken(knopfMitText(oben(), t("exportieren")));
  // The file is written when the message comes; closing the dialog comes before that.
  const std::string gespeichert = "Export gespeichert:\n" + *auswahl_->pfad;
  ASSERT_TRUE(laufenBis([&] { return seite_->nachrichten().aktuellerText() == gespeichert; }));
  EXPECT_EQ(seite_->modale().oben(), nullptr);

  EXPECT_EQ(auswahl_->titel, "Artikel exportieren");
  EXPECT_EQ(auswahl_->vorschlag, "korvella_export.csv");
  EXPECT_EQ(auswahl_->endungen, std::vector<std::string>{"csv"});
  const std::string text = dateiLesen(daten_.pfad() / "export.csv");
  EXPECT_EQ(text.rfind("#SUPERMAERKTE\r\nName,Farbe,KategorieReihenfolge\r\nWochenmarkt,#E31837,\r\n\r\n", 0), 0u)
      << text;
  // Aldi's list is empty: the file ends with the articles header, photo column included.
  EXPECT_TRUE(text.ends_with(",Farbe,Foto_Base64")) << text;
}

// Whether an accessibility client hears the widget as checked.
bool angehakt(Gtk::Widget* w) {
  if (w == nullptr) return false;
  AtkStateSet* zustand = atk_object_ref_state_set(w->get_accessible()->gobj());
  const bool an = atk_state_set_contains_state(zustand, ATK_STATE_CHECKED);
  g_object_unref(zustand);
  return an;
}

// Test the choice and filter chips of the export dialog tell an accessibility client which are
// selected, and follow a tap.
TEST_F(AustauschDialoge, ChipsZeigenIhreWahlAuchDemScreenreader) {
  bestand();
  starten();
  menue(menue::kArtikelExport);
  EXPECT_TRUE(angehakt(knopfMitText(oben(), t("alle_supermaerkte_exportieren"))));
  EXPECT_FALSE(angehakt(knopfMitText(oben(), t("einzelne_supermaerkte_exportieren"))));

  tippen(*knopfMitText(oben(), t("einzelne_supermaerkte_exportieren")));
  EXPECT_FALSE(angehakt(knopfMitText(oben(), t("alle_supermaerkte_exportieren"))));
  EXPECT_TRUE(angehakt(knopfMitText(oben(), t("einzelne_supermaerkte_exportieren"))));
  ASSERT_NE(knopfMitText(oben(), "Aldi"), nullptr);
  EXPECT_FALSE(angehakt(knopfMitText(oben(), "Aldi")));
  tippen(*knopfMitText(oben(), "Aldi"));
  EXPECT_TRUE(angehakt(knopfMitText(oben(), "Aldi")));
  EXPECT_FALSE(angehakt(knopfMitText(oben(), "Edeka")));
  tippen(*knopfMitText(oben(), "Aldi"));
  EXPECT_FALSE(angehakt(knopfMitText(oben(), "Aldi")));
}

// Test the export dialog with every chip shown in windows of several heights: Tab reaches the
// photo box at its end, and it is then drawn inside the card's visible part.
TEST_F(AustauschDialoge, ExportDialogRolltInJederFensterhoehe) {
  for (int hoehe : {720, 800, 1000}) {
    SCOPED_TRACE(hoehe);
    bestand();
    starten();
    fenster_->resize(1280, hoehe);
    ASSERT_TRUE(laufenBis([&] { return fenster_->get_allocated_height() == hoehe; }));
    menue(menue::kArtikelExport);
    druecken(knopfMitText(oben(), t("einzelne_supermaerkte_exportieren")));
    druecken(knopfMitText(oben(), t("einzelne_kategorien_exportieren")));
    Gtk::CheckButton* bilder = haken(oben(), t("bilder_exportieren"));
    ASSERT_NE(bilder, nullptr);
    for (int i = 0; i < 60 && !bilder->is_focus(); ++i) taste(*fenster_, GDK_KEY_Tab);
    ASSERT_TRUE(bilder->is_focus());
    laufenBisRuhig();
    GtkWidget* rolle = gtk_widget_get_ancestor(GTK_WIDGET(bilder->gobj()), GTK_TYPE_SCROLLED_WINDOW);
    ASSERT_NE(rolle, nullptr);
    int x = 0;
    int y = 0;
    ASSERT_TRUE(gtk_widget_translate_coordinates(GTK_WIDGET(bilder->gobj()), rolle, 0, 0, &x, &y));
    EXPECT_GE(y, 0);
    EXPECT_LE(y + bilder->get_allocated_height(), gtk_widget_get_allocated_height(rolle));
    int fx = 0;
    int fy = 0;
    ASSERT_TRUE(bilder->translate_coordinates(*fenster_, 0, 0, fx, fy));
    EXPECT_LE(fy + bilder->get_allocated_height(), hoehe);
    schliessen();
  }
}

// Test the cancel button and the chip that clears a new name.
TEST_F(AustauschDialoge, ExportAbbrechenUndNamenLoeschen) {
  bestand();
  starten();
  menue(menue::kArtikelExport);
  druecken(knopfMitText(oben(), t("einzelne_kategorien_exportieren")));
  druecken(knopfMitText(oben(), "Backwaren"));
  EXPECT_TRUE(zeigtText(oben(), mitAnzahl(t("kategorien_ausgewaehlt"), 1)));
  haken(oben(), t("neuer_kategoriename"))->set_active(true);
  laufenBisRuhig();
  std::vector<Gtk::Entry*> felder;
  alleFinden(oben(), felder);
  felder.at(0)->set_text("Brot & Co");
  druecken(knopfMitText(oben(), t("weiter")));
  druecken(knopfMitText(oben(), "Brot & Co"));  // the chip's close icon clears the name
  EXPECT_EQ(knopfMitText(oben(), "Brot & Co"), nullptr);
  EXPECT_FALSE(haken(oben(), t("neuer_kategoriename"))->get_active());
  druecken(knopfMitText(oben(), t("abbrechen")));
  laufenBis([&] { return seite_->modale().oben() == nullptr; });
  EXPECT_EQ(auswahl_->titel, "");  // no save chooser
}

// Test the import from the menu: the selection dialog's parts, a target chip, the alternative
// list, the option dialog's "Hinzufügen", the store, the filter and the update check afterwards.
TEST_F(AustauschDialoge, ImportInAlternativenSupermarkt) {
  bestand();
  prefs_->setBool("updateCheckAktiviert", true);
  starten();
  auto updates = [&] { return std::count(plattform_.aufrufe.begin(), plattform_.aufrufe.end(), "update"); };
  EXPECT_EQ(updates(), 1);
  const std::string datei = (daten_.pfad() / "import.csv").string();
  dateiSchreiben(datei,
                 "#SUPERMAERKTE\r\nName,Farbe,KategorieReihenfolge\r\nNetto,#FFD700,\r\n\r\n"
                 "#STANDARDPRODUKTE\r\nKategorie,Produkte_DE\r\nObst,Birnen\r\n\r\n"
                 "#ARTIKEL\r\nName_DE,Supermarkt,Foto_Base64\r\nEier,Netto,\r\nButter,Aldi,");
  auswahl_->pfad = datei;
  menue(menue::kArtikelImport);
  EXPECT_EQ(auswahl_->endungen, (std::vector<std::string>{"csv", "txt"}));

  auto& dialog = oben();
  EXPECT_TRUE(zeigtText(dialog, mitAnzahl(t("artikel_gefunden"), 2)));
  EXPECT_TRUE(zeigtText(dialog, "- Netto"));
  EXPECT_TRUE(zeigtText(dialog, t("ziel_supermarkt_import")));
  EXPECT_NE(haken(dialog, t("standardprodukte_importieren")), nullptr);
  EXPECT_NE(haken(dialog, t("bilder_importieren")), nullptr);
  // Target chips are the existing supermarkets; Aldi is a target, Edeka is not.
  druecken(knopfMitText(dialog, "Edeka"));
  std::vector<Gtk::ComboBoxText*> listen;
  alleFinden(oben(), listen);
  ASSERT_EQ(listen.size(), 1u);
  // It starts on the first target only when that exists here: Netto does not.
  EXPECT_EQ(listen[0]->get_active_id(), "");
  listen[0]->set_active_id("Aldi");
  laufenBisRuhig();
  druecken(knopfMitText(oben(), t("weiter")));

  auto& option = oben();
  EXPECT_TRUE(zeigtText(option, t("import_option")));
  EXPECT_TRUE(zeigtText(option, mitAnzahl(t("importieren_wie"), 2)));
  druecken(knopfMitText(option, "Hinzufügen"));
  laufenBis([&] { return seite_->modale().oben() == nullptr; });

  std::vector<std::string> aldi;
  for (const auto& a : gespeichert("s2")) aldi.push_back(a.name);
  EXPECT_EQ(aldi, (std::vector<std::string>{"Eier", "Butter"}));
  EXPECT_EQ(gespeichert("s1").size(), 5u);
  const auto supermaerkte = gespeicherteListe<Supermarkt>("supermaerkte");
  ASSERT_EQ(supermaerkte.size(), 3u);
  EXPECT_EQ(supermaerkte[2].name, "Netto");
  EXPECT_EQ(seite_->state()._kategorieFilter, KategorieFilter::mitNichtErledigten);
  EXPECT_TRUE(laufenBis([&] { return seite_->nachrichten().aktuellerText() == "2 Artikel importiert"; }));
  // The import reloads the lists as the start does, update check included.
  EXPECT_TRUE(laufenBis([&] { return updates() == 2; }));
}

// Test that a refused file shows its message and opens no dialog, and that Escape on the
// selection dialog cancels the import.
TEST_F(AustauschDialoge, ImportAbgewiesenUndAbgebrochen) {
  bestand();
  starten();
  const std::string datei = (daten_.pfad() / "import.csv").string();
  dateiSchreiben(datei, "#ARTIKEL\r\nName,Anzahl\r\nMilch,2");
  auswahl_->pfad = datei;
  menue(menue::kArtikelImport);
  EXPECT_EQ(seite_->modale().oben(), nullptr);
  EXPECT_TRUE(laufenBis([&] { return seite_->nachrichten().aktuellerText() == t("ungueltiges_csv"); }));

  dateiSchreiben(datei, "#ARTIKEL\r\nName_DE\r\nMilch");
  menue(menue::kArtikelImport);
  EXPECT_TRUE(zeigtText(oben(), t("import_aktuellen_supermarkt")));
  seite_->modale().oben()->signalAbbrechen().emit();
  laufenBis([&] { return seite_->modale().oben() == nullptr; });
  EXPECT_EQ(gespeichert("s1").size(), 5u);
}

}  // namespace
}  // namespace korvella::test
