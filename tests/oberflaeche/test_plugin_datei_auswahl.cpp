// The file-chooser plugin with GTK's own dialog (no portal under Xvfb): what the dialog
// offers, and what pressing its buttons hands back.

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "datei_auswahl_plugin.h"
#include "hilfe/hauptschleife.hpp"
#include "korvella_engine/dienste.hpp"
#include "testhilfe/temp_verzeichnis.hpp"

namespace {

namespace engine = korvella::engine;
using korvella::test::laufenBis;

// Runs the plugin behind engine::DateiAuswahl and plays the user on the dialog it opens. SetUp
// registers the plugin and fetches it back through the engine's registry. Each test then calls
// speichern or oeffnen with a callback, runs the main loop until dialog() finds the window, looks
// at the chooser and presses a button by its response. The answer comes through the callback, so a
// second laufenBis waits for a flag before the result is checked. Every test has to get its answer
// before it ends, because the callbacks capture its locals by reference.
class DateiAuswahlPlugin : public ::testing::Test {
 protected:
  void SetUp() override {
    korvella::test::gtkStarten();
    engine::pluginsLeeren();
    g_autoptr(KorvellaPluginRegistrar) registrar =
        korvella_plugin_registrar_new(engine::DateiAuswahl::kName);
    datei_auswahl_plugin_register_with_registrar(registrar);
    auswahl_ = engine::plugin<engine::DateiAuswahl>();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use auswahl_
    // without checking it.
    ASSERT_NE(auswahl_, nullptr);
  }
  void TearDown() override {
    // Work the closed dialog left in the main loop runs while the plugin is still registered.
    korvella::test::laufenBisRuhig();
    engine::pluginsLeeren();
  }

  // The dialog GTK opened for the native chooser.
  static GtkFileChooserDialog* dialog() {
    // Stays null until a dialog is showing, which lets the tests use this function as their
    // waiting condition.
    GtkFileChooserDialog* gefunden = nullptr;
    // The caller owns the list but not the windows in it; g_autoptr frees just the list.
    g_autoptr(GList) fenster = gtk_window_list_toplevels();
    for (GList* f = fenster; f != nullptr; f = f->next) {
      // A chooser that is hidden but not yet destroyed is still among the toplevels, hence the
      // visibility check.
      if (GTK_IS_FILE_CHOOSER_DIALOG(f->data) && gtk_widget_get_visible(GTK_WIDGET(f->data)))
        gefunden = GTK_FILE_CHOOSER_DIALOG(f->data);
    }
    return gefunden;
  }

  static void druecken(GtkFileChooserDialog* d, GtkResponseType antwort) {
    // Looked up by response and not by label, so the language of the buttons does not matter.
    GtkWidget* knopf = gtk_dialog_get_widget_for_response(GTK_DIALOG(d), antwort);
    ASSERT_NE(knopf, nullptr);
    gtk_button_clicked(GTK_BUTTON(knopf));
  }

  static std::string filterName(GtkFileChooser* c, guint i) {
    g_autoptr(GSList) filter = gtk_file_chooser_list_filters(c);
    // Past the end of the list g_slist_nth_data gives null, and the name comes back as an empty
    // string.
    auto* f = static_cast<GtkFileFilter*>(g_slist_nth_data(filter, i));
    return f ? gtk_file_filter_get_name(f) : "";
  }

  static bool passt(GtkFileFilter* filter, const char* name, const char* typ) {
    GtkFileFilterInfo info{};
    // Tells the filter which fields are filled in; the others stay null from the initialisation.
    info.contains = static_cast<GtkFileFilterFlags>(GTK_FILE_FILTER_DISPLAY_NAME |
                                                    GTK_FILE_FILTER_MIME_TYPE);
    info.display_name = name;
    info.mime_type = typ;
    return gtk_file_filter_filter(filter, &info);
  }

  std::shared_ptr<engine::DateiAuswahl> auswahl_;
  korvella::test::TempVerzeichnis ordner_;
};

TEST_F(DateiAuswahlPlugin, SpeichernSchlaegtDenNamenVorUndGibtDenPfadZurueck) {
  // A flag of its own, because nullopt is also a valid answer and pfad alone cannot show that the
  // callback ran.
  bool beantwortet = false;
  std::optional<std::string> pfad;
  auswahl_->speichern(nullptr, "Liste exportieren", "korvella_export.csv", {"CSV", {"csv"}, {}},
                      [&](std::optional<std::string> p) {
                        beantwortet = true;
                        pfad = std::move(p);
                      });
  ASSERT_TRUE(laufenBis([] { return dialog() != nullptr; }));
  GtkFileChooserDialog* d = dialog();
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(d);
  EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(d)), "Liste exportieren");
  EXPECT_EQ(gtk_file_chooser_get_action(chooser), GTK_FILE_CHOOSER_ACTION_SAVE);
  g_autofree gchar* name = gtk_file_chooser_get_current_name(chooser);
  EXPECT_STREQ(name, "korvella_export.csv");
  EXPECT_TRUE(gtk_file_chooser_get_do_overwrite_confirmation(chooser));
  EXPECT_EQ(filterName(chooser, 0), "CSV");

  gtk_file_chooser_set_current_folder(chooser, ordner_.pfad().c_str());
  // GTK changes the folder asynchronously. Pressing the button before the chooser reports the new
  // folder could give a path in the old one.
  ASSERT_TRUE(laufenBis([&] {
    g_autofree gchar* ordner = gtk_file_chooser_get_current_folder(chooser);
    return ordner != nullptr && ordner_.pfad() == ordner;
  }));
  druecken(d, GTK_RESPONSE_ACCEPT);
  ASSERT_TRUE(laufenBis([&] { return beantwortet; }));
  // The answer is the chosen folder joined with the suggested name; the test creates no such file,
  // the dialog only names it.
  EXPECT_EQ(pfad, (ordner_.pfad() / "korvella_export.csv").string());
}

TEST_F(DateiAuswahlPlugin, AbbrechenGibtNichts) {
  bool beantwortet = false;
  // Starts with a value, so the nullopt at the end must have come from the callback.
  std::optional<std::string> pfad = "unverändert";
  auswahl_->oeffnen(nullptr, "Liste importieren", {{"CSV", {"csv"}, {}}},
                    [&](std::optional<std::string> p) {
                      beantwortet = true;
                      pfad = std::move(p);
                    });
  ASSERT_TRUE(laufenBis([] { return dialog() != nullptr; }));
  druecken(dialog(), GTK_RESPONSE_CANCEL);
  ASSERT_TRUE(laufenBis([&] { return beantwortet; }));
  EXPECT_EQ(pfad, std::nullopt);
}

TEST_F(DateiAuswahlPlugin, OeffnenBietetDieFilterAnUndGibtDieGewaehlteDatei) {
  const auto datei = ordner_.pfad() / "Notizbuch.JSON";
  // Opening picks an existing file, so it has to be on disk before the chooser selects it.
  korvella::test::dateiSchreiben(datei, "{}");
  bool beantwortet = false;
  std::optional<std::string> pfad;
  auswahl_->oeffnen(nullptr, "Notizbuch importieren",
                    {{"Notizbuch", {"json"}, {}}, {"CSV", {"csv"}, {}}},
                    [&](std::optional<std::string> p) {
                      beantwortet = true;
                      pfad = std::move(p);
                    });
  ASSERT_TRUE(laufenBis([] { return dialog() != nullptr; }));
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog());
  EXPECT_EQ(gtk_file_chooser_get_action(chooser), GTK_FILE_CHOOSER_ACTION_OPEN);
  EXPECT_FALSE(gtk_file_chooser_get_select_multiple(chooser));
  // The filters must appear in the order they were passed.
  EXPECT_EQ(filterName(chooser, 0), "Notizbuch");
  EXPECT_EQ(filterName(chooser, 1), "CSV");
  // Upper-case endings count: files come from phones and other systems.
  g_autoptr(GSList) filter = gtk_file_chooser_list_filters(chooser);
  // This is the first filter, "Notizbuch", which was given the ending json and no MIME type, so
  // "Notizbuch.JSON" has to match by its name. It refuses liste.csv even though the second filter
  // would take it.
  EXPECT_TRUE(passt(GTK_FILE_FILTER(filter->data), "Notizbuch.JSON", "application/json"));
  EXPECT_FALSE(passt(GTK_FILE_FILTER(filter->data), "liste.csv", "text/csv"));

  gtk_file_chooser_select_filename(chooser, datei.c_str());
  // The selection also takes effect later, once the folder is loaded; accepting earlier could find
  // no file chosen.
  ASSERT_TRUE(laufenBis([&] {
    g_autofree gchar* gewaehlt = gtk_file_chooser_get_filename(chooser);
    return gewaehlt != nullptr && datei == gewaehlt;
  }));
  druecken(dialog(), GTK_RESPONSE_ACCEPT);
  ASSERT_TRUE(laufenBis([&] { return beantwortet; }));
  EXPECT_EQ(pfad, datei.string());
}

TEST_F(DateiAuswahlPlugin, BilderFilterNimmtBilderJederSchreibweiseUndSonstNichts) {
  bool beantwortet = false;
  auswahl_->oeffnen(nullptr, "Foto", {engine::DateiFilter::bilder()},
                    [&](std::optional<std::string>) { beantwortet = true; });
  ASSERT_TRUE(laufenBis([] { return dialog() != nullptr; }));
  g_autoptr(GSList) filter = gtk_file_chooser_list_filters(GTK_FILE_CHOOSER(dialog()));
  auto* f = GTK_FILE_FILTER(filter->data);
  struct Fall {
    const char* name;
    const char* typ;
    bool bild;
  };
  // Name or type alone is enough: IMG_0001.JPG has a type that says nothing about images and
  // matches by its ending, while ohne_endung has no ending and matches by image/webp. The last two
  // fit neither way.
  for (const Fall& fall : {Fall{"IMG_0001.JPG", "application/octet-stream", true},
                           Fall{"foto.jpeg", "image/jpeg", true},
                           Fall{"bildschirm.png", "image/png", true},
                           Fall{"ohne_endung", "image/webp", true},
                           Fall{"liste.csv", "text/csv", false},
                           Fall{"notizen.json", "application/json", false}}) {
    EXPECT_EQ(passt(f, fall.name, fall.typ), fall.bild) << fall.name;
  }
  // The path is of no interest here, but the dialog must still be closed and answered: the
  // callback writes to beantwortet, which ends with this test.
  druecken(dialog(), GTK_RESPONSE_CANCEL);
  ASSERT_TRUE(laufenBis([&] { return beantwortet; }));
}

}  // namespace
