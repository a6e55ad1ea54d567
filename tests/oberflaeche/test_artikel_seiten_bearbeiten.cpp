// The edit-article page in the application root: edits reach the very record in the list,
// the remove-standard-product button and menu follow the typed name, the narrow window gets
// the menu, the dialog, and the photo rules as the user meets them.

#include "logik/foto_speicher.hpp"
#include "logik/standard_daten.hpp"
#include "seiten/artikel_bearbeiten_seite.hpp"
#include "seiten/seiten_register.hpp"
#include "test_artikel_seiten_hilfe.hpp"
#include "testhilfe/grosses_png.hpp"
#include "widgets/foto_bild.hpp"

namespace korvella::test {
namespace {

namespace fs = std::filesystem;

class Bearbeiten : public ArtikelSeitenTest {
 protected:
  void SetUp() override {
    ArtikelSeitenTest::SetUp();
    kategorien_ = {testKategorie("Obst & Gemuese", {"Aepfel", "Bananen"}),
                   testKategorie("Milchprodukte", {"Milch"})};
    KorvellanItem milch;
    milch.id = "m1";
    milch.name = "Milch";
    milch.kategorie = "Milchprodukte";
    milch.anzahl = 2;
    milch.preis = 3;
    KorvellanItem brot;
    brot.id = "b1";
    brot.name = "Brot";
    liste_ = {milch, brot};
  }

  ArtikelBearbeitenSeite& oeffnen(std::size_t index) {
    fertig_ = false;
    ArtikelBearbeitenEingaben e{einstellungen_,
                                {"de", "pl", "en", "cs", "nl"},
                                kategorien_,
                                liste_,
                                standardProdukte(),
                                liste_[index],
                                "markt-1",
                                PraeferenzSpeicher::instanz(),
                                [this] { ++gespeichert_; },
                                [this](const std::string& name) { entfernt_.push_back(name); },
                                bilder_};
    oeffneSeite(kontext(), std::move(e)).dann([this] { fertig_ = true; });
    laufenBisRuhig();
    auto* seite = oben<ArtikelBearbeitenSeite>();
    if (seite == nullptr) throw std::runtime_error("the edit page did not open");
    return *seite;
  }

  std::vector<Kategorie> kategorien_;
  std::vector<KorvellanItem> liste_;
  TextMap bilder_;
  int gespeichert_ = 0;
  std::vector<std::string> entfernt_;
  bool fertig_ = false;
};

TEST_F(Bearbeiten, GeaenderterNameLandetImArtikelDerListe) {
  ArtikelBearbeitenSeite& seite = oeffnen(0);
  ArtikelFormular& f = seite.formular();
  EXPECT_EQ(f.name().text(), "Milch");
  EXPECT_TRUE(f.name().eingabe().is_focus());
  EXPECT_EQ(f.preis().get_text(), "3.0");
  EXPECT_EQ(f.kategorie().wert(), "Milchprodukte");

  tippen(f.name().eingabe(), "Hafermilch");
  tippen(*dynamic_cast<Gtk::Entry*>(finde(seite, "artikel-name-en")), "Oat milk");
  tippen(f.menge(), "2 kg");
  druecken(seite.speichernKnopf());
  ASSERT_TRUE(laufenBis([&] { return fertig_; }));

  EXPECT_EQ(gespeichert_, 1);
  EXPECT_EQ(liste_[0].id, "m1");
  EXPECT_EQ(liste_[0].name, "Hafermilch");
  ASSERT_TRUE(liste_[0].nameTranslations);
  EXPECT_EQ(liste_[0].nameTranslations->at("en"), "Oat milk");
  // No unit word is taken from the quantity on this page.
  EXPECT_EQ(liste_[0].menge, 2.0);
  EXPECT_FALSE(liste_[0].einheit.has_value());
  EXPECT_EQ(liste_[0].preis, 3.0);
  EXPECT_EQ(liste_[1].name, "Brot");
  const auto kopie = PraeferenzSpeicher::instanz().getString("korvellApp_markt-1");
  ASSERT_TRUE(kopie.has_value());
  EXPECT_NE(kopie->find("Hafermilch"), std::string::npos);
  EXPECT_TRUE(fs::exists(*standardDokumentenVerzeichnis() / "artikel.json"));
  EXPECT_EQ(app_->seitenAnzahl(), 1u);
}

TEST_F(Bearbeiten, ZurueckLaesstDenArtikelUnveraendert) {
  ArtikelBearbeitenSeite& seite = oeffnen(0);
  tippen(seite.formular().name().eingabe(), "Sojamilch");
  druecken(seite.zurueckKnopf());
  ASSERT_TRUE(laufenBis([&] { return fertig_; }));
  EXPECT_EQ(liste_[0].name, "Milch");
  EXPECT_EQ(gespeichert_, 0);
}

// Test an accessibility client that still holds the page menu's pop-over after the page closed
// (a screen reader, the accessibility bus's cache) can ask for its state: it hears "gone"
// instead of GTK asking the destroyed pop-over whether it is modal (a GTK critical).
TEST_F(Bearbeiten, MenueNachDemSchliessenFuerZugangsdiensteVerschwunden) {
  ArtikelBearbeitenSeite& seite = oeffnen(0);
  Glib::RefPtr<Atk::Object> zugang = seite.menueKnopf().popover().get_accessible();
  ASSERT_TRUE(zugang);
  druecken(seite.zurueckKnopf());
  ASSERT_TRUE(laufenBis([&] { return fertig_; }));
  laufenBisRuhig();
  AtkStateSet* zustand = atk_object_ref_state_set(zugang->gobj());
  EXPECT_TRUE(atk_state_set_contains_state(zustand, ATK_STATE_DEFUNCT));
  g_object_unref(zustand);
}

TEST_F(Bearbeiten, SpeichernBrauchtEinenNamenInIrgendeinerSprache) {
  ArtikelBearbeitenSeite& seite = oeffnen(1);
  Gtk::Entry& de = seite.formular().name().eingabe();
  Gtk::Entry& en = findeAls<Gtk::Entry>(seite, "artikel-name-en");
  struct Fall {
    const char* de;
    const char* en;
    bool aktiv;
  };
  const Fall faelle[] = {{"", "", false}, {"  ", "Bread", true}, {"Brot", "", true}};
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(std::string(fall.de) + "|" + fall.en);
    tippen(de, fall.de);
    tippen(en, fall.en);
    EXPECT_EQ(seite.speichernKnopf().is_sensitive(), fall.aktiv);
    EXPECT_EQ(seite.speichernKnopf().get_style_context()->has_class("aktiv"), fall.aktiv);
  }
}

TEST_F(Bearbeiten, StandardproduktKnopfUndMenueFolgenDemGetipptenNamen) {
  fenster_->resize(800, 700);
  ArtikelBearbeitenSeite& seite = oeffnen(1);
  laufenBisRuhig();
  ASSERT_FALSE(seite.schmal());
  EXPECT_FALSE(seite.entfernenKnopf().is_visible());
  tippen(seite.formular().name().eingabe(), "  BANANEN ");
  EXPECT_TRUE(seite.entfernenKnopf().is_visible());
  EXPECT_FALSE(seite.menueKnopf().is_visible());

  // Up to 400 wide: the menu instead of the buttons, with the same rule for its red entry.
  fenster_->resize(360, 700);
  ASSERT_TRUE(laufenBis([&] { return seite.schmal() && seite.menueKnopf().is_visible(); }));
  EXPECT_FALSE(seite.barcodeKnopf().get_mapped());
  EXPECT_NE(seite.menueEntfernen(), nullptr);
  tippen(seite.formular().name().eingabe(), "Brot");
  EXPECT_EQ(seite.menueEntfernen(), nullptr);

  seite.menueKnopf().set_active(true);
  laufenBisRuhig();
  druecken(findeAls<Gtk::Button>(*seite.menueKnopf().get_popover(), "menue-barcode-scannen"));
  EXPECT_EQ(seite.nachrichten().aktuellerText(),
            "Barcodescanner ist in dieser Platform nicht verfügbar");
}

TEST_F(Bearbeiten, EntfernenDialogNenntDenGespeichertenNamenUndSchliesstOhneSpeichern) {
  kategorien_.push_back(testKategorie("Backwaren", {"Brot"}));
  ArtikelBearbeitenSeite& seite = oeffnen(1);
  // A name typed meanwhile changes neither the dialog nor the stored article.
  tippen(seite.formular().name().eingabe(), "Aepfel");
  druecken(seite.entfernenKnopf());
  Modal* dialog = seite.modale().oben();
  ASSERT_NE(dialog, nullptr);
  auto& titel = dynamic_cast<DialogKarte&>(dialog->inhalt()).titel();
  EXPECT_EQ(titel.get_text(), "\"Brot\" als Standardprodukt entfernen?");

  druecken(findeAls<Gtk::Button>(dialog->inhalt(), "dialog-abbrechen"));
  EXPECT_TRUE(entfernt_.empty());
  EXPECT_FALSE(fertig_);

  druecken(seite.entfernenKnopf());
  druecken(findeAls<Gtk::Button>(seite.modale().oben()->inhalt(), "dialog-bestaetigen"));
  ASSERT_TRUE(laufenBis([&] { return fertig_; }));
  EXPECT_EQ(entfernt_, std::vector<std::string>{"Brot"});
  EXPECT_EQ(liste_[1].name, "Brot");
  EXPECT_EQ(gespeichert_, 0);
}

TEST_F(Bearbeiten, GespeichertesFotoWirdGezeigtUndMitDemKreuzVomArtikelGeloest) {
  const fs::path dokumente = *standardDokumentenVerzeichnis();
  const fs::path foto = dokumente / "foto_1.jpg";
  Gdk::Pixbuf::create(Gdk::COLORSPACE_RGB, false, 8, 40, 30)->save(foto.string(), "png");
  liste_[0].fotoPath = foto.string();
  ArtikelBearbeitenSeite& seite = oeffnen(0);
  FotoBereich& bereich = seite.formular().foto();
  ASSERT_TRUE(bereich.zeigtBild());
  EXPECT_TRUE(bereich.bildGeladen());

  druecken(bereich.schliessenKnopf());
  EXPECT_FALSE(bereich.zeigtBild());
  EXPECT_TRUE(bereich.hinzufuegenKnopf().is_visible());
  druecken(seite.speichernKnopf());
  ASSERT_TRUE(laufenBis([&] { return fertig_; }));
  EXPECT_FALSE(liste_[0].fotoPath.has_value());
  // The cross already let go of the path, so saving has no file to delete.
  EXPECT_TRUE(fs::exists(foto));
}

// Test an old stored photo of too many pixels is refused at its header wherever it is shown:
// the page shows the broken-picture placeholder with its cross, the list's thumbnail shows
// nothing, from a file as from a picture stored in the record. A normal photo's thumbnail
// comes out at the thumbnail's size.
TEST_F(Bearbeiten, AltesFotoMitZuVielenPixelnWirdNichtDekodiert) {
  const fs::path dokumente = *standardDokumentenVerzeichnis();
  const std::string bombe = grossesPng(8200, 8200);
  const fs::path foto = dokumente / "foto_2.jpg";
  dateiSchreiben(foto, bombe);
  liste_[0].fotoPath = foto.string();
  ArtikelBearbeitenSeite& seite = oeffnen(0);
  FotoBereich& bereich = seite.formular().foto();
  ASSERT_TRUE(bereich.zeigtBild());
  EXPECT_FALSE(bereich.bildGeladen());
  EXPECT_TRUE(bereich.schliessenKnopf().is_visible());
  fenster_->queue_draw();
  laufenBisRuhig();

  gchar* text = g_base64_encode(reinterpret_cast<const guchar*>(bombe.data()), bombe.size());
  const std::string imText = text;
  g_free(text);
  FotoMiniatur miniatur;
  for (const std::string& quelle : {foto.string(), imText}) {
    EXPECT_FALSE(miniatur.setFoto(quelle));
    EXPECT_FALSE(fotoLaden(quelle));
  }

  const fs::path normal = dokumente / "foto_3.jpg";
  Gdk::Pixbuf::create(Gdk::COLORSPACE_RGB, false, 8, 400, 300)->save(normal.string(), "png");
  auto vorschau = fotoVorschau(normal.string(), 40);
  ASSERT_TRUE(vorschau);
  EXPECT_EQ(vorschau->get_height(), 40);
  EXPECT_EQ(vorschau->get_width(), 53);
  EXPECT_TRUE(miniatur.setFoto(normal.string()));
}

TEST_F(Bearbeiten, StandardproduktBildAusBase64StehtVorDemEigenenFoto) {
  gchar* puffer = nullptr;
  gsize laenge = 0;
  Gdk::Pixbuf::create(Gdk::COLORSPACE_RGB, false, 8, 30, 20)->save_to_buffer(puffer, laenge, "png");
  gchar* text = g_base64_encode(reinterpret_cast<const guchar*>(puffer), laenge);
  bilder_["Milch"] = text;
  g_free(text);
  g_free(puffer);
  ArtikelBearbeitenSeite& seite = oeffnen(0);
  FotoBereich& bereich = seite.formular().foto();
  ASSERT_TRUE(bereich.zeigtBild());
  EXPECT_EQ(bereich.foto(), bilder_["Milch"]);
  EXPECT_TRUE(bereich.bildGeladen());
  // Its cross lets go of the article's own photo; the product's picture stays shown.
  druecken(bereich.schliessenKnopf());
  EXPECT_TRUE(bereich.zeigtBild());
}

}  // namespace
}  // namespace korvella::test
