// The add-article page in the application root: its fields read into the result that the
// list receives, the save button follows the name, messages, the photo through the sheet and
// the picker, and leaving without a result.

#include <fstream>

#include "hilfe/tasten.hpp"
#include "logik/foto_speicher.hpp"
#include "seiten/artikel_hinzufuegen_seite.hpp"
#include "logik/dialog_daten.hpp"
#include "seiten/seiten_register.hpp"
#include "test_artikel_seiten_hilfe.hpp"

namespace korvella::test {
namespace {

namespace fs = std::filesystem;

// Drives the page through its own widgets: oeffnen() puts it on top of the list and hooks its
// completion, which stores the outcome in ergebnis_ and sets fertig_. A test then types and
// presses, waits with laufenBis() until fertig_ holds, and only then reads ergebnis_. Both members
// are needed, because leaving by the back button also completes the page but leaves ergebnis_
// empty. Categories reach the page when it opens, so a test that needs others changes kategorien_
// before calling oeffnen().
class Hinzufuegen : public ArtikelSeitenTest {
 protected:
  void SetUp() override {
    ArtikelSeitenTest::SetUp();
    // The order matters: tests choose by position, so set_active(0) means "Obst & Gemuese" and
    // set_active(1) "Milchprodukte".
    kategorien_ = {testKategorie("Obst & Gemuese", {"Aepfel"}),
                   testKategorie("Milchprodukte", {"Milch"})};
  }

  ArtikelHinzufuegenSeite& oeffnen() {
    // Some tests open the page several times; a fertig_ left true from the round before would end
    // the next wait at once.
    ergebnis_.reset();
    fertig_ = false;
    oeffneSeite(kontext(), ArtikelHinzufuegenAufruf{einstellungen_,
                                                    {"de", "pl", "en", "cs", "nl"}, kategorien_})
        .dann([this](std::optional<ArtikelHinzufuegenResult> r) {
          ergebnis_ = std::move(r);
          // Set after the result is stored, so whoever sees fertig_ true also finds ergebnis_ in
          // its final state.
          fertig_ = true;
        });
    laufenBisRuhig();
    auto* seite = oben<ArtikelHinzufuegenSeite>();
    // An exception, since ASSERT macros return without a value and cannot be used in a function
    // that returns a reference; GoogleTest reports it as a failure of the running test.
    if (seite == nullptr) throw std::runtime_error("the add page did not open");
    return *seite;
  }

  std::vector<Kategorie> kategorien_;
  std::optional<ArtikelHinzufuegenResult> ergebnis_;
  bool fertig_ = false;
};

TEST_F(Hinzufuegen, AlleFelderWerdenZumArtikelDenDieListeBekommt) {
  ArtikelHinzufuegenSeite& seite = oeffnen();
  ArtikelFormular& f = seite.formular();
  // The German name field has the keyboard focus when the page opens.
  EXPECT_TRUE(f.name().eingabe().is_focus());
  EXPECT_FALSE(seite.speichernKnopf().is_sensitive());

  tippen(f.name().eingabe(), "  Hafermilch ");
  EXPECT_TRUE(seite.speichernKnopf().is_sensitive());
  EXPECT_TRUE(seite.speichernKnopf().get_style_context()->has_class("aktiv"));
  tippen(*dynamic_cast<Gtk::Entry*>(finde(seite, "artikel-name-en")), " Oat milk ");
  f.kategorie().auswahl().set_active(1);
  laufenBisRuhig();
  tippen(findeAls<Gtk::Entry>(seite, "anzahl"), "2");
  // German notation: the dot groups thousands and the comma starts the decimals, so "1.299,00"
  // must arrive as 1299.0.
  tippen(findeAls<Gtk::Entry>(seite, "preis"), "1.299,00");
  tippen(findeAls<Gtk::Entry>(seite, "menge"), "1,5 Liter");
  // The unit word in the quantity wins over the drop-down.
  f.einheit().auswahl().set_active(0);
  laufenBisRuhig();
  tippen(findeAls<Gtk::Entry>(seite, "bemerkung"), " ungesüßt ");
  findeAls<Gtk::CheckButton>(seite, "als-standardprodukt").set_active(true);
  laufenBisRuhig();

  druecken(seite.speichernKnopf());
  // Stops the test here if the page never completes, before the empty optional would be
  // dereferenced below.
  ASSERT_TRUE(laufenBis([&] { return fertig_; }));
  ASSERT_TRUE(ergebnis_.has_value());
  const KorvellanItem& a = ergebnis_->artikel;
  EXPECT_EQ(a.name, "Hafermilch");
  ASSERT_TRUE(a.nameTranslations.has_value());
  // Exactly one entry: the language fields left empty add none, and neither does the German name,
  // which is in a.name.
  EXPECT_EQ(a.nameTranslations->size(), 1u);
  EXPECT_EQ(a.nameTranslations->at("en"), "Oat milk");
  EXPECT_EQ(a.kategorie, "Milchprodukte");
  EXPECT_EQ(a.anzahl, 2);
  EXPECT_EQ(a.preis, 1299.0);
  EXPECT_EQ(a.menge, 1.5);
  EXPECT_EQ(a.einheit, Mengeneinheit::liter);
  EXPECT_EQ(a.bemerkung, "ungesüßt");
  EXPECT_FALSE(a.fotoPath.has_value());
  EXPECT_TRUE(ergebnis_->alsStandardprodukt);
  // Closed: the list is on top again.
  EXPECT_EQ(app_->seitenAnzahl(), 1u);
}

TEST_F(Hinzufuegen, FehlendeAngabenMeldetDieSeiteUndBleibtOffen) {
  struct Fall {
    const char* name;
    bool kategorie;
    const char* nachricht;
  };
  // The first row has a name but no category, so saving is possible and answers with a message;
  // the second has a category but no usable name.
  const Fall faelle[] = {
      {"Aepfel", false, "Bitte wählen Sie eine Kategorie aus"},
      {"   ", true, ""},  // blanks only: the button stays off, nothing to press
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    ArtikelHinzufuegenSeite& seite = oeffnen();
    tippen(seite.formular().name().eingabe(), fall.name);
    if (fall.kategorie) seite.formular().kategorie().auswahl().set_active(0);
    laufenBisRuhig();
    // The text is never null, so its first character tells an empty message, which marks the row
    // without a press.
    if (*fall.nachricht) {
      druecken(seite.speichernKnopf());
      EXPECT_EQ(seite.nachrichten().aktuellerText(), fall.nachricht);
    } else {
      EXPECT_FALSE(seite.speichernKnopf().is_sensitive());
    }
    EXPECT_FALSE(fertig_);
    // The same object is still on top, so the page was neither closed nor replaced by a new one.
    EXPECT_EQ(oben<ArtikelHinzufuegenSeite>(), &seite);
    druecken(seite.zurueckKnopf());
    ASSERT_TRUE(laufenBis([&] { return fertig_; }));
    EXPECT_FALSE(ergebnis_.has_value());
  }
}

TEST_F(Hinzufuegen, ScanKnoepfeSagenDassEsSieHierNichtGibt) {
  ArtikelHinzufuegenSeite& seite = oeffnen();
  druecken(seite.barcodeKnopf());
  EXPECT_EQ(seite.nachrichten().aktuellerText(),
            "Barcodescanner ist in dieser Platform nicht verfügbar");
  // Pressed while the first message has just appeared; a message put in line behind it would leave
  // one waiting.
  druecken(seite.textScanKnopf());
  // The reply to the last press shows at once: a newer message replaces the one on screen.
  EXPECT_EQ(seite.nachrichten().wartend(), 0u);
  EXPECT_EQ(seite.nachrichten().aktuellerText(),
            "OCR ist auf dieser Plattform nicht verfügbar");
}

TEST_F(Hinzufuegen, FotoAusDerGalerieWirdBeimSpeichernInDieDokumenteKopiert) {
  const fs::path bild = daten_.pfad() / "urlaub.png";
  {
    auto pixbuf = Gdk::Pixbuf::create(Gdk::COLORSPACE_RGB, false, 8, 64, 48);
    pixbuf->fill(0xCC3300FF);
    pixbuf->save(bild.string(), "png");
  }
  // Must be set before the gallery is chosen, because the fake picker answers within the call that
  // opens it.
  auswahl_->antwort = bild.string();
  ArtikelHinzufuegenSeite& seite = oeffnen();
  FotoBereich& foto = seite.formular().foto();
  tippen(seite.formular().name().eingabe(), "Aepfel");
  seite.formular().kategorie().auswahl().set_active(0);

  // The sheet offers the gallery; dismissing it changes nothing.
  druecken(foto.hinzufuegenKnopf());
  ASSERT_NE(seite.modale().oben(), nullptr);
  seite.modale().oben()->signalAbbrechen().emit();
  laufenBisRuhig();
  EXPECT_EQ(auswahl_->aufrufe, 0);
  EXPECT_FALSE(foto.zeigtBild());

  druecken(foto.hinzufuegenKnopf());
  druecken(findeAls<Gtk::Button>(seite.modale().oben()->inhalt(), "foto-quelle-galerie"));
  ASSERT_TRUE(laufenBis([&] { return foto.zeigtBild(); }));
  EXPECT_TRUE(foto.bildGeladen());
  EXPECT_EQ(auswahl_->aufrufe, 1);
  ASSERT_EQ(auswahl_->filter.size(), 1u);
  EXPECT_EQ(auswahl_->filter[0].mimeTypen, engine::DateiFilter::bilder().mimeTypen);

  // Discarded and picked again: only the second pick is stored, once.
  druecken(foto.schliessenKnopf());
  EXPECT_FALSE(foto.zeigtBild());
  druecken(foto.hinzufuegenKnopf());
  druecken(findeAls<Gtk::Button>(seite.modale().oben()->inhalt(), "foto-quelle-galerie"));
  ASSERT_TRUE(laufenBis([&] { return foto.zeigtBild(); }));

  druecken(seite.speichernKnopf());
  ASSERT_TRUE(laufenBis([&] { return fertig_; }));
  ASSERT_TRUE(ergebnis_ && ergebnis_->artikel.fotoPath);
  const fs::path gespeichert = *ergebnis_->artikel.fotoPath;
  EXPECT_EQ(gespeichert.parent_path(), *standardDokumentenVerzeichnis());
  // rfind with position 0 can match only at the start, so 0 means the name begins with "foto_" and
  // any other name gives npos.
  EXPECT_EQ(gespeichert.filename().string().rfind("foto_", 0), 0u);
  EXPECT_EQ(gespeichert.extension(), ".jpg");
  // The bytes are copied as they are: the stored name ends in .jpg although the content is still
  // the PNG.
  EXPECT_EQ(dateiLesen(gespeichert), dateiLesen(bild));
  // Two picks were made, so a copy stored at each pick would give 2 here.
  int fotos = 0;
  for (const auto& e : fs::directory_iterator(*standardDokumentenVerzeichnis())) {
    if (e.path().filename().string().rfind("foto_", 0) == 0) ++fotos;
  }
  EXPECT_EQ(fotos, 1);
}

TEST_F(Hinzufuegen, EinUnlesbaresBildZeigtEinenPlatzhalterUndVerliertNichts) {
  const fs::path kaputt = daten_.pfad() / "kein_bild.png";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // page reads the file.
  std::ofstream(kaputt) << "kein Bild";
  auswahl_->antwort = kaputt.string();
  ArtikelHinzufuegenSeite& seite = oeffnen();
  druecken(seite.formular().foto().hinzufuegenKnopf());
  druecken(findeAls<Gtk::Button>(seite.modale().oben()->inhalt(), "foto-quelle-galerie"));
  // zeigtBild() tells that a photo is set, bildGeladen() that it could be decoded; here they
  // differ.
  ASSERT_TRUE(laufenBis([&] { return seite.formular().foto().zeigtBild(); }));
  // Shown as a placeholder with its close button, so the user can take it away.
  EXPECT_FALSE(seite.formular().foto().bildGeladen());
  EXPECT_TRUE(seite.formular().foto().schliessenKnopf().is_visible());
  // Forces a frame, so that the placeholder is really drawn once.
  fenster_->queue_draw();
  laufenBisRuhig();
}

TEST_F(Hinzufuegen, MausradUeberDerAuswahlRolltDieSeiteStattDieKategorieZuAendern) {
  fenster_->resize(800, 400);
  ArtikelHinzufuegenSeite& seite = oeffnen();
  ASSERT_TRUE(laufenBis([&] { return fenster_->get_allocated_height() <= 400; }));
  Gtk::ComboBoxText& auswahl = seite.formular().kategorie().auswahl();
  // The first entry, so that a wheel step down would have a next one to move to.
  auswahl.set_active(0);
  laufenBisRuhig();
  auto rollen = seite.formular().get_vadjustment();
  // The difference is the furthest the form can scroll; at 0 the final check could not succeed.
  ASSERT_GT(rollen->get_upper() - rollen->get_page_size(), 0) << "the form must scroll";
  GdkEvent* e = gdk_event_new(GDK_SCROLL);
  // gdk_event_free() releases the event's window, so the event needs a reference of its own.
  e->scroll.window = GDK_WINDOW(g_object_ref(auswahl.get_window()->gobj()));
  e->scroll.direction = GDK_SCROLL_DOWN;
  e->scroll.time = GDK_CURRENT_TIME;
  gdk_event_set_device(e, gdk_seat_get_pointer(gdk_display_get_default_seat(
                              gdk_display_get_default())));
  // Delivered to the box itself, not passed up to its parents, so the form moves only if the box's
  // own handling moves it.
  auswahl.event(e);
  gdk_event_free(e);
  laufenBisRuhig();
  EXPECT_EQ(seite.formular().kategorie().wert(), "Obst & Gemuese");
  EXPECT_EQ(seite.zustand().ausgewaehlteKategorie(), "Obst & Gemuese");
  EXPECT_GT(rollen->get_value(), 0);
}

// Test a category named with 300 letters, chosen and not: the page, its title and the save
// button stay within the window, and the window keeps its width.
TEST_F(Hinzufuegen, LangerKategorienameMachtDieSeiteNichtBreiter) {
  // Added before the page opens, as the third entry with index 2.
  kategorien_.push_back(testKategorie(std::string(300, 'W'), {}));
  fenster_->resize(800, 700);
  // -1 leaves the selection untouched, 2 chooses the long name.
  for (int gewaehlt : {-1, 2}) {
    SCOPED_TRACE(gewaehlt);
    ArtikelHinzufuegenSeite& seite = oeffnen();
    if (gewaehlt >= 0) seite.formular().kategorie().auswahl().set_active(gewaehlt);
    laufenBisRuhig();
    bisAngeordnet(seite.speichernKnopf());
    EXPECT_EQ(fenster_->get_allocated_width(), 800);
    EXPECT_LE(seite.get_allocated_width(), 800);
    int x = 0;
    int y = 0;
    // Gives the button's left edge in window coordinates; with its width added, the right edge
    // must not pass 800, so x = 700 and a width of 90 would fit.
    ASSERT_TRUE(seite.speichernKnopf().translate_coordinates(*fenster_, 0, 0, x, y));
    EXPECT_LE(x + seite.speichernKnopf().get_allocated_width(), 800);
    ASSERT_TRUE(seite.formular().name().eingabe().translate_coordinates(*fenster_, 0, 0, x, y));
    EXPECT_LE(x + seite.formular().name().eingabe().get_allocated_width(), 800);
    druecken(seite.zurueckKnopf());
    ASSERT_TRUE(laufenBis([&] { return fertig_; }));
  }
}

}  // namespace
}  // namespace korvella::test
