#include "drucken_plugin.h"

#include <gtk/gtk-a11y.h>

#include <memory>
#include <string>

#include "korvella_engine/dienste.hpp"

namespace {

// GTK 3's accessible of a notebook page announces that it is gone after the page has left the
// notebook, and answers the accessibility bridge's question for its name by asking the
// notebook for the tab of a page it no longer has: a GTK critical each time the print dialog
// (a notebook of pages) closes while accessibility is on. A page that has left its notebook
// has no tab name.
const gchar* (*gtkSeitenName)(AtkObject*) = nullptr;

const gchar* seitenName(AtkObject* seite) {
  AtkObject* eltern = atk_object_get_parent(seite);
  GtkWidget* notebook = GTK_IS_ACCESSIBLE(eltern) ? gtk_accessible_get_widget(GTK_ACCESSIBLE(eltern)) : nullptr;
  if (GTK_IS_NOTEBOOK(notebook)) {
    AtkObject* kind = atk_object_ref_accessible_child(seite, 0);
    GtkWidget* inhalt = GTK_IS_ACCESSIBLE(kind) ? gtk_accessible_get_widget(GTK_ACCESSIBLE(kind)) : nullptr;
    const bool dabei = inhalt != nullptr && gtk_widget_get_parent(inhalt) == notebook;
    if (kind != nullptr) g_object_unref(kind);
    if (!dabei) return seite->name;
  }
  return gtkSeitenName(seite);
}

void notebookSeitenZugangAbsichern() {
  static const bool abgesichert = [] {
    // Kept for the run, like every class GTK has once built.
    auto* klasse = ATK_OBJECT_CLASS(g_type_class_ref(GTK_TYPE_NOTEBOOK_PAGE_ACCESSIBLE));
    gtkSeitenName = klasse->get_name;
    klasse->get_name = seitenName;
    return true;
  }();
  (void)abgesichert;
}

// The text to print and its layout, alive while the print operation runs.
struct Druckauftrag {
  std::string text;
  PangoLayout* layout = nullptr;
  int zeilenJeSeite = 1;
  ~Druckauftrag() {
    if (layout != nullptr) g_object_unref(layout);
  }
};

void beginnen(GtkPrintOperation* op, GtkPrintContext* kontext, gpointer daten) {
  auto* auftrag = static_cast<Druckauftrag*>(daten);
  auftrag->layout = gtk_print_context_create_pango_layout(kontext);
  g_autoptr(PangoFontDescription) schrift = pango_font_description_from_string("Sans 11");
  pango_layout_set_font_description(auftrag->layout, schrift);
  pango_layout_set_width(auftrag->layout,
                         static_cast<int>(gtk_print_context_get_width(kontext) * PANGO_SCALE));
  pango_layout_set_text(auftrag->layout, auftrag->text.c_str(), -1);
  int zeilen = pango_layout_get_line_count(auftrag->layout);
  int zeilenhoehe = 0;
  pango_layout_get_pixel_size(auftrag->layout, nullptr, &zeilenhoehe);
  zeilenhoehe = zeilen > 0 ? MAX(1, zeilenhoehe / zeilen) : 1;
  auftrag->zeilenJeSeite = MAX(1, static_cast<int>(gtk_print_context_get_height(kontext)) / zeilenhoehe);
  gtk_print_operation_set_n_pages(op, MAX(1, (zeilen + auftrag->zeilenJeSeite - 1) /
                                                 auftrag->zeilenJeSeite));
}

void seiteZeichnen(GtkPrintOperation*, GtkPrintContext* kontext, gint seite, gpointer daten) {
  auto* auftrag = static_cast<Druckauftrag*>(daten);
  cairo_t* cr = gtk_print_context_get_cairo_context(kontext);
  int erste = seite * auftrag->zeilenJeSeite;
  int letzte = MIN(erste + auftrag->zeilenJeSeite, pango_layout_get_line_count(auftrag->layout));
  double y = 0;
  for (int i = erste; i < letzte; ++i) {
    PangoLayoutLine* zeile = pango_layout_get_line_readonly(auftrag->layout, i);
    PangoRectangle logisch;
    pango_layout_line_get_pixel_extents(zeile, nullptr, &logisch);
    cairo_move_to(cr, 0, y - logisch.y);
    pango_cairo_show_layout_line(cr, zeile);
    y += logisch.height;
  }
}

// Pages drawn by the application, alive while the print operation runs.
struct SeitenAuftrag {
  korvella::engine::Drucken::Seiten seiten;
};

void seitenBeginnen(GtkPrintOperation* op, GtkPrintContext* kontext, gpointer daten) {
  auto* auftrag = static_cast<SeitenAuftrag*>(daten);
  const int n = auftrag->seiten.aufteilen(gtk_print_context_get_width(kontext),
                                          gtk_print_context_get_height(kontext));
  gtk_print_operation_set_n_pages(op, MAX(1, n));
}

void seitenZeichnen(GtkPrintOperation*, GtkPrintContext* kontext, gint seite, gpointer daten) {
  auto* auftrag = static_cast<SeitenAuftrag*>(daten);
  auftrag->seiten.zeichnen(gtk_print_context_get_cairo_context(kontext), seite);
}

// The preview inside the program: the desktop's previewer (evince) is often not installed, and
// then the preview button of the print dialog would only show an error.
struct Vorschau {
  GtkPrintOperation* op;
  GtkPrintOperationPreview* preview;
  GtkPrintContext* kontext;
  GtkWidget* fenster;
  GtkWidget* flaeche;
  GtkWidget* seitenText;
  GtkWidget* zurueck;
  GtkWidget* weiter;
  int seite = 0;
  int anzahl = 1;
  bool bereit = false;
};

void vorschauAnzeigen(Vorschau* v) {
  g_autofree gchar* text = g_strdup_printf("%d / %d", v->seite + 1, v->anzahl);
  gtk_label_set_text(GTK_LABEL(v->seitenText), text);
  gtk_widget_set_sensitive(v->zurueck, v->seite > 0);
  gtk_widget_set_sensitive(v->weiter, v->seite + 1 < v->anzahl);
  gtk_widget_queue_draw(v->flaeche);
}

gboolean vorschauZeichnen(GtkWidget* flaeche, cairo_t* cr, gpointer daten) {
  auto* v = static_cast<Vorschau*>(daten);
  const double b = gtk_widget_get_allocated_width(flaeche);
  const double h = gtk_widget_get_allocated_height(flaeche);
  cairo_set_source_rgb(cr, 0.86, 0.87, 0.89);
  cairo_paint(cr);
  if (!v->bereit) return TRUE;
  GtkPageSetup* einrichtung = gtk_print_context_get_page_setup(v->kontext);
  const double papierB = gtk_page_setup_get_paper_width(einrichtung, GTK_UNIT_POINTS);
  const double papierH = gtk_page_setup_get_paper_height(einrichtung, GTK_UNIT_POINTS);
  const double massstab = MIN((b - 32) / papierB, (h - 32) / papierH);
  if (massstab <= 0) return TRUE;
  const double x = (b - papierB * massstab) / 2;
  const double y = (h - papierH * massstab) / 2;
  cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
  cairo_rectangle(cr, x + 3, y + 3, papierB * massstab, papierH * massstab);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, x, y, papierB * massstab, papierH * massstab);
  cairo_fill(cr);
  // The operation turns the page and moves into the margins itself; here only the paper's
  // place and scale.
  cairo_translate(cr, x, y);
  cairo_scale(cr, massstab, massstab);
  gtk_print_context_set_cairo_context(v->kontext, cr, 72, 72);
  gtk_print_operation_preview_render_page(v->preview, v->seite);
  return TRUE;
}

void vorschauBereit(GtkPrintOperationPreview*, GtkPrintContext*, gpointer daten) {
  auto* v = static_cast<Vorschau*>(daten);
  gint n = 1;
  g_object_get(v->op, "n-pages", &n, nullptr);
  v->anzahl = MAX(1, n);
  v->bereit = true;
  vorschauAnzeigen(v);
}

gboolean vorschauTaste(GtkWidget* fenster, GdkEventKey* taste, gpointer daten) {
  auto* v = static_cast<Vorschau*>(daten);
  switch (taste->keyval) {
    case GDK_KEY_Escape:
      gtk_widget_destroy(fenster);
      return TRUE;
    case GDK_KEY_Page_Down:
    case GDK_KEY_Right:
      if (v->seite + 1 < v->anzahl) ++v->seite;
      vorschauAnzeigen(v);
      return TRUE;
    case GDK_KEY_Page_Up:
    case GDK_KEY_Left:
      if (v->seite > 0) --v->seite;
      vorschauAnzeigen(v);
      return TRUE;
    default:
      return FALSE;
  }
}

gboolean vorschauOeffnen(GtkPrintOperation* op, GtkPrintOperationPreview* preview,
                         GtkPrintContext* kontext, GtkWindow* eltern, gpointer) {
  auto* v = new Vorschau{op, preview, kontext, nullptr, nullptr, nullptr, nullptr, nullptr};
  g_object_ref(op);
  // The operation lays the pages out before the preview has drawn anything, and that needs a
  // cairo context on the print context (GTK aborts without one). Each draw sets its own.
  cairo_surface_t* leer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* vorab = cairo_create(leer);
  gtk_print_context_set_cairo_context(kontext, vorab, 72, 72);
  cairo_destroy(vorab);
  cairo_surface_destroy(leer);
  v->fenster = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_widget_set_name(v->fenster, "druck-vorschau");
  gchar* titel = nullptr;
  g_object_get(op, "job-name", &titel, nullptr);
  gtk_window_set_title(GTK_WINDOW(v->fenster), titel ? titel : "");
  g_free(titel);
  if (eltern != nullptr) gtk_window_set_transient_for(GTK_WINDOW(v->fenster), eltern);
  gtk_window_set_modal(GTK_WINDOW(v->fenster), TRUE);
  gtk_window_set_position(GTK_WINDOW(v->fenster), GTK_WIN_POS_CENTER_ON_PARENT);
  // A page at a readable size, but never taller than the screen it opens on (a laptop's
  // 768 pixels would cut off the bottom of the page and the window's lower edge).
  int hoehe = 860;
  GdkDisplay* anzeige = gdk_display_get_default();
  GdkWindow* elternFenster = eltern ? gtk_widget_get_window(GTK_WIDGET(eltern)) : nullptr;
  GdkMonitor* monitor = elternFenster ? gdk_display_get_monitor_at_window(anzeige, elternFenster)
                                      : gdk_display_get_primary_monitor(anzeige);
  if (monitor != nullptr) {
    GdkRectangle flaeche;
    gdk_monitor_get_workarea(monitor, &flaeche);
    hoehe = MAX(400, MIN(hoehe, flaeche.height - 48));
  }
  gtk_window_set_default_size(GTK_WINDOW(v->fenster), 640, hoehe);

  GtkWidget* spalte = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  GtkWidget* leiste = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
  gtk_container_set_border_width(GTK_CONTAINER(leiste), 6);
  v->zurueck = gtk_button_new_from_icon_name("go-previous-symbolic", GTK_ICON_SIZE_BUTTON);
  v->weiter = gtk_button_new_from_icon_name("go-next-symbolic", GTK_ICON_SIZE_BUTTON);
  v->seitenText = gtk_label_new("");
  GtkWidget* schliessen = gtk_button_new_from_icon_name("window-close-symbolic", GTK_ICON_SIZE_BUTTON);
  gtk_widget_set_name(v->zurueck, "vorschau-zurueck");
  gtk_widget_set_name(v->weiter, "vorschau-weiter");
  gtk_widget_set_name(schliessen, "vorschau-schliessen");
  gtk_box_pack_start(GTK_BOX(leiste), v->zurueck, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(leiste), v->seitenText, FALSE, FALSE, 6);
  gtk_box_pack_start(GTK_BOX(leiste), v->weiter, FALSE, FALSE, 0);
  gtk_box_pack_end(GTK_BOX(leiste), schliessen, FALSE, FALSE, 0);
  v->flaeche = gtk_drawing_area_new();
  gtk_widget_set_vexpand(v->flaeche, TRUE);
  gtk_box_pack_start(GTK_BOX(spalte), leiste, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(spalte), v->flaeche, TRUE, TRUE, 0);
  gtk_container_add(GTK_CONTAINER(v->fenster), spalte);

  g_signal_connect(v->flaeche, "draw", G_CALLBACK(vorschauZeichnen), v);
  g_signal_connect(preview, "ready", G_CALLBACK(vorschauBereit), v);
  g_signal_connect(v->fenster, "key-press-event", G_CALLBACK(vorschauTaste), v);
  g_signal_connect(v->zurueck, "clicked", G_CALLBACK(+[](GtkButton*, gpointer d) {
                     auto* vv = static_cast<Vorschau*>(d);
                     if (vv->seite > 0) --vv->seite;
                     vorschauAnzeigen(vv);
                   }), v);
  g_signal_connect(v->weiter, "clicked", G_CALLBACK(+[](GtkButton*, gpointer d) {
                     auto* vv = static_cast<Vorschau*>(d);
                     if (vv->seite + 1 < vv->anzahl) ++vv->seite;
                     vorschauAnzeigen(vv);
                   }), v);
  g_signal_connect_swapped(schliessen, "clicked", G_CALLBACK(gtk_widget_destroy), v->fenster);
  // Closing the window ends the preview, and with it the operation.
  g_signal_connect(v->fenster, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer d) {
                     auto* vv = static_cast<Vorschau*>(d);
                     g_signal_handlers_disconnect_by_data(vv->preview, vv);
                     gtk_print_operation_preview_end_preview(vv->preview);
                     g_object_unref(vv->op);
                     delete vv;
                   }), v);
  vorschauAnzeigen(v);
  gtk_widget_show_all(v->fenster);
  return TRUE;
}

class GtkDrucken : public korvella::engine::Drucken {
 public:
  void druckeText(GtkWindow* eltern, const std::string& titel, const std::string& text) override {
    notebookSeitenZugangAbsichern();
    GtkPrintOperation* op = gtk_print_operation_new();
    auto* auftrag = new Druckauftrag{text};
    gtk_print_operation_set_job_name(op, titel.c_str());
    g_signal_connect(op, "begin-print", G_CALLBACK(beginnen), auftrag);
    g_signal_connect(op, "draw-page", G_CALLBACK(seiteZeichnen), auftrag);
    g_object_set_data_full(G_OBJECT(op), "korvella-druckauftrag", auftrag,
                           [](gpointer d) { delete static_cast<Druckauftrag*>(d); });
    // Released when the operation is over, which with a dialog is after this returns.
    g_signal_connect(op, "done",
                     G_CALLBACK(+[](GtkPrintOperation* o, GtkPrintOperationResult, gpointer) {
                       g_object_unref(o);
                     }),
                     nullptr);
    gtk_print_operation_set_allow_async(op, TRUE);
    gtk_print_operation_run(op, GTK_PRINT_OPERATION_ACTION_PRINT_DIALOG, eltern, nullptr);
  }

  void druckeSeiten(GtkWindow* eltern, Seiten seiten) override {
    notebookSeitenZugangAbsichern();
    GtkPrintOperation* op = gtk_print_operation_new();
    auto* auftrag = new SeitenAuftrag{std::move(seiten)};
    gtk_print_operation_set_job_name(op, auftrag->seiten.titel.c_str());
    // Points in the printable area, so the pages match the PDF of the companion.
    gtk_print_operation_set_unit(op, GTK_UNIT_POINTS);
    gtk_print_operation_set_use_full_page(op, FALSE);
    gtk_print_operation_set_embed_page_setup(op, TRUE);
    // "Print to File" offers a PDF named after the list.
    g_autoptr(GtkPrintSettings) einstellungen = gtk_print_settings_new();
    g_autofree gchar* name = g_strconcat(auftrag->seiten.titel.c_str(), ".pdf", nullptr);
    g_strdelimit(name, "/\\", '_');
    g_autofree gchar* ordner = g_strdup(g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS));
    g_autofree gchar* pfad = g_build_filename(ordner ? ordner : g_get_home_dir(), name, nullptr);
    g_autofree gchar* uri = g_filename_to_uri(pfad, nullptr, nullptr);
    if (uri != nullptr) gtk_print_settings_set(einstellungen, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
    gtk_print_operation_set_print_settings(op, einstellungen);
    g_signal_connect(op, "begin-print", G_CALLBACK(seitenBeginnen), auftrag);
    g_signal_connect(op, "draw-page", G_CALLBACK(seitenZeichnen), auftrag);
    g_signal_connect(op, "preview", G_CALLBACK(vorschauOeffnen), auftrag);
    g_object_set_data_full(G_OBJECT(op), "korvella-druckauftrag", auftrag,
                           [](gpointer d) { delete static_cast<SeitenAuftrag*>(d); });
    g_signal_connect(op, "done",
                     G_CALLBACK(+[](GtkPrintOperation* o, GtkPrintOperationResult, gpointer) {
                       g_object_unref(o);
                     }),
                     nullptr);
    gtk_print_operation_set_allow_async(op, TRUE);
    GtkPrintOperationAction aktion = GTK_PRINT_OPERATION_ACTION_PRINT_DIALOG;
    // Developer tools open the preview at once (screenshots of it).
    if (g_strcmp0(g_getenv("KORVELLA_DRUCK_VORSCHAU"), "1") == 0)
      aktion = GTK_PRINT_OPERATION_ACTION_PREVIEW;
    gtk_print_operation_run(op, aktion, eltern, nullptr);
  }
};

}  // namespace

void drucken_plugin_register_with_registrar(KorvellaPluginRegistrar* registrar) {
  korvella::engine::registrieren(registrar, std::make_shared<GtkDrucken>());
}
