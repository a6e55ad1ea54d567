// The engine's own parts: the project's default locations, the rule for addresses, the
// registry, and the view's first frame.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hilfe/hauptschleife.hpp"
#include "korvella_engine/dienste.hpp"
#include "korvella_engine/einstieg.h"
#include "korvella_engine/view.h"

namespace {

namespace engine = korvella::engine;

// Resolves the running test binary through Linux's /proc/self/exe link, so the result does not
// depend on the working directory: a binary at /b/tests/t gives /b/tests. The returned std::string
// is built before g_autofree releases both buffers.
std::string programmVerzeichnis() {
  g_autofree gchar* programm = g_file_read_link("/proc/self/exe", nullptr);
  g_autofree gchar* verzeichnis = g_path_get_dirname(programm);
  return verzeichnis;
}

// Copies strings up to the terminating null pointer. The array itself must not be null; an empty
// list is an array whose first element is null.
std::vector<std::string> alsListe(gchar** v) {
  std::vector<std::string> l;
  for (; *v != nullptr; ++v) l.emplace_back(*v);
  return l;
}

TEST(Projekt, SuchtBibliothekUndDatenNebenDemProgramm) {
  g_autoptr(KorvellaProjekt) projekt = korvella_projekt_new();
  EXPECT_EQ(std::string(korvella_projekt_get_bibliothek_pfad(projekt)),
            programmVerzeichnis() + "/lib/libkorvellapp_core.so");
  EXPECT_EQ(std::string(korvella_projekt_get_daten_pfad(projekt)), programmVerzeichnis() + "/data");
}

TEST(Projekt, BehaeltEineKopieDerArgumente) {
  g_autoptr(KorvellaProjekt) projekt = korvella_projekt_new();
  EXPECT_TRUE(alsListe(korvella_projekt_get_einstieg_argumente(projekt)).empty());

  // The array carries no count, so the closing nullptr marks its end.
  gchar* argumente[] = {g_strdup("a"), g_strdup("b"), nullptr};
  korvella_projekt_set_einstieg_argumente(projekt, argumente);
  // Changing the caller's array after the call tells a copy from a borrowed pointer: a project
  // that had kept the pointers would now show "x" or freed memory instead of "a".
  g_free(argumente[0]);
  argumente[0] = g_strdup("x");
  EXPECT_EQ(alsListe(korvella_projekt_get_einstieg_argumente(projekt)),
            (std::vector<std::string>{"a", "b"}));
  g_free(argumente[0]);
  g_free(argumente[1]);

  // Passing null clears the arguments, and the getter must still return an array, since alsListe
  // dereferences it.
  korvella_projekt_set_einstieg_argumente(projekt, nullptr);
  EXPECT_TRUE(alsListe(korvella_projekt_get_einstieg_argumente(projekt)).empty());
}

// The table fixes these rules: the scheme ignores case and needs something after it, mailto takes
// a single address, and its query may hold only subject and body, each once and with a value.
// Control characters are refused even when encoded in UTF-8: bytes C2 85 are U+0085 and fail,
// while C3 A4 is U+00E4, the letter ä, and passes.
TEST(Adressen, NurHttpHttpsUndMailto) {
  struct Fall {
    const char* adresse;
    bool erlaubt;
  };
  const Fall faelle[] = {
      {"https://korvella.de", true},
      {"HTTPS://KORVELLA.DE", true},
      {"http://127.0.0.1:8080/version.json", true},
      {"mailto:support@korvella.de", true},
      {"MailTo:a@b.c", true},
      {"https:", false},
      {"https:/korvella.de", false},
      {"https://", false},
      {"mailto:", false},
      {"file:///home/a/.ssh/id_rsa", false},
      {"ftp://example.org", false},
      {"javascript:alert(1)", false},
      {"data:text/html,<b>x</b>", false},
      {"korvella.de", false},
      {"", false},
      {"mailto:support@korvella.de?subject=Frage", true},
      {"mailto:support@korvella.de?subject=Frage%20zu&body=Hallo%0D%0Awelt", true},
      {"mailto:a@b.c?BODY=x&Subject=y", true},
      {"mailto:a@b?attach=/etc/passwd", false},
      {"mailto:a@b?subject=x&attach=/etc/passwd", false},
      {"mailto:a@b?subject=x&subject=y", false},
      {"mailto:a@b?cc=c@d", false},
      {"mailto:a@b,c@d", false},
      {"mailto:a@b?subject", false},
      {"mailto:?subject=x", false},
      {"mailto:keine-adresse", false},
      {"mailto:a@b\n?attach=x", false},
      {"https://x\nmehr", false},
      {"https://x\r\nHost: y", false},
      {"https://x/\t", false},
      {"https://x/\x7F", false},
      {"https://x/\xC2\x85", false},
      {"https://x/\xC3\xA4pfel", true},
  };
  for (const Fall& fall : faelle)
    EXPECT_EQ(engine::adresseErlaubt(fall.adresse), fall.erlaubt) << fall.adresse;
}

// The methods stay empty because the test compares only the identity of the registered object.
struct FakeDrucken : engine::Drucken {
  void druckeText(GtkWindow*, const std::string&, const std::string&) override {}
  void druckeSeiten(GtkWindow*, Seiten) override {}
};

TEST(Register, DerRegistrarLegtDenDienstUnterSeinemNamenAb) {
  korvella::test::gtkStarten();
  // The registry is shared by the whole process, so a service left by an earlier test would break
  // the null check for UrlStarter below.
  engine::pluginsLeeren();
  g_autoptr(KorvellaProjekt) projekt = korvella_projekt_new();
  GtkWidget* view = GTK_WIDGET(korvella_view_new(projekt));
  // A new widget has a floating reference; sinking it makes the test an owner, so the view
  // survives gtk_widget_destroy until the matching unref.
  g_object_ref_sink(view);

  g_autoptr(KorvellaPluginRegistrar) registrar = korvella_plugin_registry_get_registrar_for_plugin(
      KORVELLA_PLUGIN_REGISTRY(view), engine::Drucken::kName);
  ASSERT_NE(registrar, nullptr);
  EXPECT_STREQ(korvella_plugin_registrar_get_name(registrar), engine::Drucken::kName);
  auto drucken = std::make_shared<FakeDrucken>();
  engine::registrieren(registrar, drucken);

  EXPECT_EQ(engine::plugin<engine::Drucken>(), drucken);
  EXPECT_EQ(engine::plugin<engine::UrlStarter>(), nullptr);
  gtk_widget_destroy(view);
  g_object_unref(view);
  engine::pluginsLeeren();
}

// A stand-in application library.
int ersteFrames = 0;
// Kept at file scope because the signal handler is converted to a plain C function pointer and so
// cannot capture locals.
GtkAllocation wurzelBeimErstenFrame;
GtkWidget* wurzel = nullptr;

int einstieg(const gchar* const*) {
  wurzel = gtk_label_new("Wurzel");
  korvella_engine_run_app(wurzel);
  return 0;
}

TEST(View, MeldetDenErstenFrameEinmalUndErstWennDieWurzelAngeordnetIst) {
  korvella::test::gtkStarten();
  // Replaces the entry point for the whole process, so it is set before the view starts and reset
  // with nullptr at the end.
  korvella_engine_einstieg_ersetzen(einstieg);
  ersteFrames = 0;
  GtkWidget* fenster = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(fenster), 640, 480);
  g_autoptr(KorvellaProjekt) projekt = korvella_projekt_new();
  KorvellaView* view = korvella_view_new(projekt);
  gtk_widget_show(GTK_WIDGET(view));
  gtk_container_add(GTK_CONTAINER(fenster), GTK_WIDGET(view));
  g_signal_connect(view, "first-frame", G_CALLBACK(+[](KorvellaView*, gpointer) {
                     ++ersteFrames;
                     // The size is taken inside the handler; read after the loop, it would not
                     // show whether layout came before the signal.
                     gtk_widget_get_allocation(wurzel, &wurzelBeimErstenFrame);
                   }),
                   nullptr);

  // Realizing creates the window's resources without mapping it, which lets the first frame arrive
  // while the window stays hidden.
  gtk_widget_realize(GTK_WIDGET(view));
  EXPECT_EQ(ersteFrames, 0) << "not before the main loop has run";
  korvella::test::laufenBisRuhig();
  EXPECT_EQ(ersteFrames, 1);
  // The root fills the default window size of 640 by 480; a widget not yet laid out would report 1
  // by 1.
  EXPECT_EQ(wurzelBeimErstenFrame.width, 640);
  EXPECT_EQ(wurzelBeimErstenFrame.height, 480);
  EXPECT_STREQ(korvella_engine_get_daten_pfad(), korvella_projekt_get_daten_pfad(projekt));
  EXPECT_EQ(korvella_engine_get_fenster(), GTK_WINDOW(fenster));
  // Showing the window is the host's decision.
  EXPECT_FALSE(gtk_widget_get_visible(fenster));

  // A new root later (the engine asked for a rebuild) is no new first frame.
  korvella_engine_run_app(gtk_label_new("neu"));
  korvella::test::laufenBisRuhig();
  EXPECT_EQ(ersteFrames, 1);

  // Destroying the window also destroys the view inside it, after which the engine must no longer
  // hand out the old window pointer.
  gtk_widget_destroy(fenster);
  EXPECT_EQ(korvella_engine_get_fenster(), nullptr);
  korvella_engine_einstieg_ersetzen(nullptr);
}

}  // namespace
