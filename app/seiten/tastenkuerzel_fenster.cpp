#include "seiten/tastenkuerzel_fenster.hpp"

#include <algorithm>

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

// GTK's header bar names the window and offers a search in the desktop's language, not the
// program's. The title becomes ours; the search goes (ten shortcuts need none), and typed
// letters no longer open it.
void eigeneKopfzeile(GtkWidget* fenster, const std::string& titel) {
  GtkWidget* kopf = gtk_window_get_titlebar(GTK_WINDOW(fenster));
  if (kopf == nullptr || !GTK_IS_HEADER_BAR(kopf)) return;
  GtkWidget* titelStapel = gtk_header_bar_get_custom_title(GTK_HEADER_BAR(kopf));
  GtkWidget* titelLabel =
      titelStapel && GTK_IS_STACK(titelStapel)
          ? gtk_stack_get_child_by_name(GTK_STACK(titelStapel), "title")
          : nullptr;
  if (titelLabel != nullptr && GTK_IS_LABEL(titelLabel)) {
    gtk_label_set_text(GTK_LABEL(titelLabel), titel.c_str());
  } else {
    GtkWidget* label = gtk_label_new(titel.c_str());
    gtk_style_context_add_class(gtk_widget_get_style_context(label), "title");
    gtk_widget_show(label);
    gtk_header_bar_set_custom_title(GTK_HEADER_BAR(kopf), label);
  }
  g_autoptr(GList) kinder = gtk_container_get_children(GTK_CONTAINER(kopf));
  for (GList* k = kinder; k != nullptr; k = k->next)
    if (GTK_IS_TOGGLE_BUTTON(k->data)) gtk_widget_hide(GTK_WIDGET(k->data));
  g_signal_connect(fenster, "key-press-event", G_CALLBACK(+[](GtkWidget*, GdkEventKey* e, gpointer) -> gboolean {
                     const gunichar zeichen = gdk_keyval_to_unicode(e->keyval);
                     const bool befehl = (e->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK)) != 0;
                     return zeichen != 0 && g_unichar_isprint(zeichen) && !befehl;
                   }),
                   nullptr);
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

  eigeneKopfzeile(fenster, t(DesktopText::tastenkuerzel));

  if (GtkWindow* eltern = elternFenster(ueber)) {
    gtk_window_set_transient_for(GTK_WINDOW(fenster), eltern);
    gtk_window_set_position(GTK_WINDOW(fenster), GTK_WIN_POS_CENTER_ON_PARENT);
    gtk_window_set_destroy_with_parent(GTK_WINDOW(fenster), TRUE);
    g_object_set_data(G_OBJECT(eltern), kOffen, fenster);
    // Closing destroys it; the parent then forgets it.
    g_signal_connect(fenster, "destroy", G_CALLBACK(+[](GtkWidget* w, gpointer e) {
                       if (g_object_get_data(G_OBJECT(e), kOffen) == w)
                         g_object_set_data(G_OBJECT(e), kOffen, nullptr);
                     }),
                     eltern);
  }
  // The groups are laid out in columns only once shown; until then the window asks for a
  // fraction of its size and would be centred by that. Centred again at its real size.
  g_signal_connect(fenster, "size-allocate",
                   G_CALLBACK(+[](GtkWidget* w, GdkRectangle* platz, gpointer) {
                     GtkWindow* eltern = gtk_window_get_transient_for(GTK_WINDOW(w));
                     auto* zentriert = static_cast<GdkRectangle*>(
                         g_object_get_data(G_OBJECT(w), "korvella-zentriert"));
                     // Once, when it is on screen; later sizes are the user's.
                     if (eltern == nullptr || !gtk_widget_get_mapped(w) || zentriert) return;
                     auto* merken = g_new(GdkRectangle, 1);
                     *merken = *platz;
                     g_object_set_data_full(G_OBJECT(w), "korvella-zentriert", merken, g_free);
                     gint x = 0;
                     gint y = 0;
                     gtk_window_get_position(eltern, &x, &y);
                     gint b = 0;
                     gint h = 0;
                     gtk_window_get_size(eltern, &b, &h);
                     gtk_window_move(GTK_WINDOW(w), x + (b - platz->width) / 2,
                                     y + std::max(0, (h - platz->height) / 2));
                   }),
                   nullptr);
  gtk_widget_show(fenster);
  return *Glib::wrap(GTK_WINDOW(fenster));
}

}  // namespace korvella
