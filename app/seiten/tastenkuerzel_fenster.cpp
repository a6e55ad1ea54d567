#include "seiten/tastenkuerzel_fenster.hpp"

#include <gtk/gtk.h>
#include <gtkmm/window.h>

#include "logik/desktop_texte.hpp"

namespace korvella {

namespace {

// Kept on the parent window while one is open; cleared when it is destroyed.
constexpr const char* kOffen = "korvella-tastenkuerzel";

GtkWidget* gruppe(GtkWidget* abschnitt, const std::string& titel) {
  GtkWidget* g = GTK_WIDGET(
      g_object_new(GTK_TYPE_SHORTCUTS_GROUP, "title", titel.c_str(), "visible", TRUE, nullptr));
  gtk_container_add(GTK_CONTAINER(abschnitt), g);
  return g;
}

void kuerzel(GtkWidget* gruppe, const char* tasten, const std::string& titel) {
  GtkWidget* k = GTK_WIDGET(g_object_new(GTK_TYPE_SHORTCUTS_SHORTCUT, "accelerator", tasten,
                                         "title", titel.c_str(), "visible", TRUE, nullptr));
  gtk_container_add(GTK_CONTAINER(gruppe), k);
}

GtkWindow* elternFenster(Gtk::Widget& ueber) {
  Gtk::Widget* oben = ueber.get_toplevel();
  if (oben == nullptr || !oben->get_is_toplevel()) return nullptr;
  return GTK_WINDOW(oben->gobj());
}

}  // namespace

Gtk::Window* offeneTastenkuerzel(Gtk::Widget& ueber) {
  GtkWindow* eltern = elternFenster(ueber);
  if (eltern == nullptr) return nullptr;
  auto* offen = static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(eltern), kOffen));
  return offen ? Glib::wrap(GTK_WINDOW(offen)) : nullptr;
}

Gtk::Window& zeigeTastenkuerzel(Gtk::Widget& ueber, const std::string& sprache) {
  if (Gtk::Window* offen = offeneTastenkuerzel(ueber)) {
    offen->present();
    return *offen;
  }
  auto t = [&sprache](DesktopText text) { return desktopText(text, sprache); };
  GtkWidget* fenster = GTK_WIDGET(g_object_new(GTK_TYPE_SHORTCUTS_WINDOW, "modal", TRUE,
                                               "title", t(DesktopText::tastenkuerzel).c_str(),
                                               "section-name", "korvella", nullptr));
  GtkWidget* abschnitt = GTK_WIDGET(g_object_new(GTK_TYPE_SHORTCUTS_SECTION, "section-name",
                                                 "korvella", "visible", TRUE, nullptr));
  gtk_container_add(GTK_CONTAINER(fenster), abschnitt);

  GtkWidget* liste = gruppe(abschnitt, t(DesktopText::kuerzelListe));
  kuerzel(liste, "<Primary>n", t(DesktopText::artikelHinzufuegen));
  kuerzel(liste, "<Primary>f", t(DesktopText::artikelSuchen));
  kuerzel(liste, "<Primary>z", t(DesktopText::rueckgaengig));
  kuerzel(liste, "<Primary>p", t(DesktopText::drucken));
  kuerzel(liste, "<Primary>1...<Primary>9", t(DesktopText::supermarktNr));
  kuerzel(liste, "F1", t(DesktopText::hilfe));
  kuerzel(liste, "<Primary>q", t(DesktopText::beenden));

  GtkWidget* ueberall = gruppe(abschnitt, t(DesktopText::kuerzelAllgemein));
  kuerzel(ueberall, "Escape", t(DesktopText::schliessenZurueck));
  kuerzel(ueberall, "<Alt>Left", t(DesktopText::zurueck));
  kuerzel(ueberall, "<Primary>question", t(DesktopText::tastenkuerzelZeigen));

  if (GtkWindow* eltern = elternFenster(ueber)) {
    gtk_window_set_transient_for(GTK_WINDOW(fenster), eltern);
    gtk_window_set_destroy_with_parent(GTK_WINDOW(fenster), TRUE);
    g_object_set_data(G_OBJECT(eltern), kOffen, fenster);
    // Closing destroys it; the parent then forgets it.
    g_signal_connect(fenster, "destroy", G_CALLBACK(+[](GtkWidget* w, gpointer e) {
                       if (g_object_get_data(G_OBJECT(e), kOffen) == w)
                         g_object_set_data(G_OBJECT(e), kOffen, nullptr);
                     }),
                     eltern);
  }
  gtk_widget_show(fenster);
  return *Glib::wrap(GTK_WINDOW(fenster));
}

}  // namespace korvella
