#include "drucken_plugin.h"

#include <memory>
#include <string>

#include "korvella_engine/dienste.hpp"

namespace {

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

class GtkDrucken : public korvella::engine::Drucken {
 public:
  void druckeText(GtkWindow* eltern, const std::string& titel, const std::string& text) override {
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
};

}  // namespace

void drucken_plugin_register_with_registrar(KorvellaPluginRegistrar* registrar) {
  korvella::engine::registrieren(registrar, std::make_shared<GtkDrucken>());
}
