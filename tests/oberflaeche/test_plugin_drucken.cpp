// The printing plugin's own preview: it opens without a printer, shows the application's
// pages and turns them, and closes with Escape, ending the print operation. The print dialog
// closes without a GTK critical while an accessibility client listens.

#include <string>

#include <cairo.h>
#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>
#include <gtk/gtk-a11y.h>
#include <gtk/gtk.h>

#include "drucken_plugin.h"
#include "hilfe/hauptschleife.hpp"
#include "korvella_engine/dienste.hpp"

namespace {

namespace engine = korvella::engine;
using korvella::test::laufenBis;
using korvella::test::laufenBisRuhig;

GtkWidget* vorschau() {
  GtkWidget* gefunden = nullptr;
  g_autoptr(GList) fenster = gtk_window_list_toplevels();
  for (GList* f = fenster; f != nullptr; f = f->next) {
    auto* w = GTK_WIDGET(f->data);
    if (g_strcmp0(gtk_widget_get_name(w), "druck-vorschau") == 0 && gtk_widget_get_mapped(w))
      gefunden = w;
  }
  return gefunden;
}

GtkWidget* kind(GtkWidget* w, const char* name) {
  if (g_strcmp0(gtk_widget_get_name(w), name) == 0) return w;
  if (!GTK_IS_CONTAINER(w)) return nullptr;
  g_autoptr(GList) kinder = gtk_container_get_children(GTK_CONTAINER(w));
  for (GList* k = kinder; k != nullptr; k = k->next)
    if (GtkWidget* f = kind(GTK_WIDGET(k->data), name)) return f;
  return nullptr;
}

void taste(GtkWidget* fenster, guint wert) {
  GdkEvent* e = gdk_event_new(GDK_KEY_PRESS);
  e->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(fenster)));
  e->key.keyval = wert;
  e->key.time = GDK_CURRENT_TIME;
  gdk_event_set_device(e, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
  gtk_main_do_event(e);
  gdk_event_free(e);
  laufenBisRuhig();
}

// Test: the preview appears with the pages the application lays out for it (drawn into the
// print context it was given), Page Down turns to the second page, Escape closes it.
TEST(DruckenPlugin, VorschauZeigtBlaettertUndSchliesst) {
  korvella::test::gtkStarten();
  engine::pluginsLeeren();
  g_autoptr(KorvellaPluginRegistrar) registrar =
      korvella_plugin_registrar_new(engine::Drucken::kName);
  drucken_plugin_register_with_registrar(registrar);
  auto drucken = engine::plugin<engine::Drucken>();
  ASSERT_NE(drucken, nullptr);

  int gezeichnet = 0;
  int letzteSeite = -1;
  engine::Drucken::Seiten seiten;
  seiten.titel = "Edeka";
  seiten.aufteilen = [](double breite, double hoehe) { return breite > 0 && hoehe > 0 ? 2 : 0; };
  seiten.zeichnen = [&](cairo_t* cr, int seite) {
    ++gezeichnet;
    letzteSeite = seite;
    cairo_rectangle(cr, 10, 10, 50, 50);
    cairo_fill(cr);
  };
  g_setenv("KORVELLA_DRUCK_VORSCHAU", "1", TRUE);
  GtkWidget* eltern = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_widget_show(eltern);
  drucken->druckeSeiten(GTK_WINDOW(eltern), std::move(seiten));
  ASSERT_TRUE(laufenBis([] { return vorschau() != nullptr; }));
  GtkWidget* fenster = vorschau();
  EXPECT_EQ(gtk_window_get_transient_for(GTK_WINDOW(fenster)), GTK_WINDOW(eltern));
  ASSERT_TRUE(laufenBis([&] { return gezeichnet > 0; }));
  EXPECT_EQ(letzteSeite, 0);
  GtkWidget* weiter = kind(fenster, "vorschau-weiter");
  ASSERT_NE(weiter, nullptr);
  EXPECT_TRUE(gtk_widget_get_sensitive(weiter));

  taste(fenster, GDK_KEY_Page_Down);
  EXPECT_TRUE(laufenBis([&] { return letzteSeite == 1; }));
  EXPECT_FALSE(gtk_widget_get_sensitive(weiter));

  taste(fenster, GDK_KEY_Escape);
  EXPECT_TRUE(laufenBis([] { return vorschau() == nullptr; }));
  g_unsetenv("KORVELLA_DRUCK_VORSCHAU");
  gtk_widget_destroy(eltern);
  laufenBisRuhig();
  engine::pluginsLeeren();
}

GtkWidget* druckDialog() {
  GtkWidget* gefunden = nullptr;
  const GType typ = g_type_from_name("GtkPrintUnixDialog");
  g_autoptr(GList) fenster = gtk_window_list_toplevels();
  for (GList* f = fenster; f != nullptr; f = f->next)
    if (typ != 0 && G_TYPE_CHECK_INSTANCE_TYPE(f->data, typ) && gtk_widget_get_mapped(GTK_WIDGET(f->data)))
      gefunden = GTK_WIDGET(f->data);
  return gefunden;
}

GtkWidget* erstesVon(GtkWidget* w, GType typ) {
  if (G_TYPE_CHECK_INSTANCE_TYPE(w, typ)) return w;
  if (!GTK_IS_CONTAINER(w)) return nullptr;
  g_autoptr(GList) kinder = gtk_container_get_children(GTK_CONTAINER(w));
  for (GList* k = kinder; k != nullptr; k = k->next)
    if (GtkWidget* f = erstesVon(GTK_WIDGET(k->data), typ)) return f;
  return nullptr;
}

// Test: the print dialog closes without a critical while an accessibility client listens. A
// screen reader (through the accessibility bridge) asks every page of the dialog's notebook for
// its name when the page announces that it is gone; GTK then asks the notebook for the tab of a
// page it no longer has. Here the test is that client.
TEST(DruckenPlugin, DruckDialogSchliesstOhneKritischeMeldung) {
  korvella::test::gtkStarten();
  // Only the file printer: a desktop's printing service is not part of the test.
  g_object_set(gtk_settings_get_default(), "gtk-print-backends", "file", nullptr);
  engine::pluginsLeeren();
  g_autoptr(KorvellaPluginRegistrar) registrar =
      korvella_plugin_registrar_new(engine::Drucken::kName);
  drucken_plugin_register_with_registrar(registrar);
  auto drucken = engine::plugin<engine::Drucken>();
  ASSERT_NE(drucken, nullptr);

  engine::Drucken::Seiten seiten;
  seiten.titel = "Edeka";
  seiten.aufteilen = [](double, double) { return 1; };
  seiten.zeichnen = [](cairo_t*, int) {};
  GtkWidget* eltern = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_widget_show(eltern);
  drucken->druckeSeiten(GTK_WINDOW(eltern), std::move(seiten));
  ASSERT_TRUE(laufenBis([] { return druckDialog() != nullptr; }));
  GtkWidget* dialog = druckDialog();
  GtkWidget* notebook = erstesVon(dialog, GTK_TYPE_NOTEBOOK);
  ASSERT_NE(notebook, nullptr);

  AtkObject* zugang = gtk_widget_get_accessible(notebook);
  const int seitenAnzahl = atk_object_get_n_accessible_children(zugang);
  ASSERT_GT(seitenAnzahl, 0);
  int gefragt = 0;
  for (int i = 0; i < seitenAnzahl; ++i) {
    AtkObject* seite = atk_object_ref_accessible_child(zugang, i);
    ASSERT_TRUE(GTK_IS_NOTEBOOK_PAGE_ACCESSIBLE(seite));
    EXPECT_NE(atk_object_get_name(seite), nullptr) << "page " << i << " has its tab's name";
    g_signal_connect(seite, "state-change", G_CALLBACK(+[](AtkObject* s, gchar*, gboolean, gpointer z) {
                       atk_object_get_name(s);
                       ++*static_cast<int*>(z);
                     }),
                     &gefragt);
    g_object_unref(seite);
  }

  gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
  EXPECT_TRUE(laufenBis([] { return druckDialog() == nullptr; }));
  laufenBisRuhig();
  EXPECT_GE(gefragt, seitenAnzahl);
  gtk_widget_destroy(eltern);
  laufenBisRuhig();
  engine::pluginsLeeren();
}

}  // namespace
