#include "seiten/tastenkuerzel_fenster.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include <gtk/gtk.h>
#include <gtkmm/window.h>

#include "logik/desktop_texte.hpp"

namespace korvella {

namespace {

// The window, kept on its parent window from the first Ctrl+? until the parent goes. Closing
// only hides it: GTK 3.24 leaves a dangling style node behind a destroyed shortcuts window,
// and the next change of the page colour then trips over it.
constexpr const char* kFenster = "korvella-tastenkuerzel";

// What carries a text, and which; filled again when the language changes.
struct Texte {
  std::string sprache;
  GtkWidget* titel = nullptr;  // the header bar's label; null when GTK has none
  std::vector<std::pair<GtkWidget*, DesktopText>> teile;
};

GtkWidget* gruppe(GtkWidget* abschnitt, Texte& texte, DesktopText titel) {
  GtkWidget* g = GTK_WIDGET(g_object_new(GTK_TYPE_SHORTCUTS_GROUP, "visible", TRUE, nullptr));
  gtk_container_add(GTK_CONTAINER(abschnitt), g);
  texte.teile.emplace_back(g, titel);
  return g;
}

void kuerzel(GtkWidget* gruppe, Texte& texte, const char* tasten, DesktopText titel) {
  GtkWidget* k = GTK_WIDGET(g_object_new(GTK_TYPE_SHORTCUTS_SHORTCUT, "accelerator", tasten,
                                         "visible", TRUE, nullptr));
  gtk_container_add(GTK_CONTAINER(gruppe), k);
  texte.teile.emplace_back(k, titel);
}

// GTK's header bar names the window and offers a search in the desktop's language, not the
// program's. The title becomes ours; the search goes (ten shortcuts need none), and typed
// letters no longer open it.
GtkWidget* eigeneKopfzeile(GtkWidget* fenster) {
  GtkWidget* kopf = gtk_window_get_titlebar(GTK_WINDOW(fenster));
  if (kopf == nullptr || !GTK_IS_HEADER_BAR(kopf)) return nullptr;
  g_autoptr(GList) kinder = gtk_container_get_children(GTK_CONTAINER(kopf));
  for (GList* k = kinder; k != nullptr; k = k->next)
    if (GTK_IS_TOGGLE_BUTTON(k->data)) gtk_widget_hide(GTK_WIDGET(k->data));
  g_signal_connect(fenster, "key-press-event",
                   G_CALLBACK(+[](GtkWidget*, GdkEventKey* e, gpointer) -> gboolean {
                     const gunichar zeichen = gdk_keyval_to_unicode(e->keyval);
                     const bool befehl = (e->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK)) != 0;
                     return zeichen != 0 && g_unichar_isprint(zeichen) && !befehl;
                   }),
                   nullptr);
  GtkWidget* titelStapel = gtk_header_bar_get_custom_title(GTK_HEADER_BAR(kopf));
  GtkWidget* titel = titelStapel && GTK_IS_STACK(titelStapel)
                         ? gtk_stack_get_child_by_name(GTK_STACK(titelStapel), "title")
                         : nullptr;
  if (titel != nullptr && GTK_IS_LABEL(titel)) return titel;
  titel = gtk_label_new("");
  gtk_style_context_add_class(gtk_widget_get_style_context(titel), "title");
  gtk_widget_show(titel);
  gtk_header_bar_set_custom_title(GTK_HEADER_BAR(kopf), titel);
  return titel;
}

void texteSetzen(GtkWidget* fenster, Texte& texte, const std::string& sprache) {
  texte.sprache = sprache;
  const std::string titel = desktopText(DesktopText::tastenkuerzel, sprache);
  gtk_window_set_title(GTK_WINDOW(fenster), titel.c_str());
  if (texte.titel != nullptr) gtk_label_set_text(GTK_LABEL(texte.titel), titel.c_str());
  for (const auto& [teil, text] : texte.teile)
    g_object_set(teil, "title", desktopText(text, sprache).c_str(), nullptr);
}

// The groups are laid out in columns only once shown; until then the window asks for a
// fraction of its size and would be centred by that. Centred again at its real size, once
// each time it is shown; later sizes are the user's.
void zentrieren(GtkWidget* w, GdkRectangle* platz, gpointer) {
  GtkWindow* eltern = gtk_window_get_transient_for(GTK_WINDOW(w));
  if (eltern == nullptr || !gtk_widget_get_mapped(w) ||
      g_object_get_data(G_OBJECT(w), "korvella-zentriert") != nullptr)
    return;
  g_object_set_data(G_OBJECT(w), "korvella-zentriert", GINT_TO_POINTER(1));
  gint x = 0;
  gint y = 0;
  gtk_window_get_position(eltern, &x, &y);
  gint b = 0;
  gint h = 0;
  gtk_window_get_size(eltern, &b, &h);
  gtk_window_move(GTK_WINDOW(w), x + (b - platz->width) / 2,
                  y + std::max(0, (h - platz->height) / 2));
}

GtkWidget* bauen(GtkWindow* eltern) {
  auto* texte = new Texte;
  GtkWidget* fenster = GTK_WIDGET(
      g_object_new(GTK_TYPE_SHORTCUTS_WINDOW, "modal", TRUE, "section-name", "korvella", nullptr));
  g_object_set_data_full(G_OBJECT(fenster), "korvella-texte", texte,
                         [](gpointer t) { delete static_cast<Texte*>(t); });
  GtkWidget* abschnitt = GTK_WIDGET(g_object_new(GTK_TYPE_SHORTCUTS_SECTION, "section-name",
                                                 "korvella", "visible", TRUE, nullptr));
  gtk_container_add(GTK_CONTAINER(fenster), abschnitt);

  GtkWidget* liste = gruppe(abschnitt, *texte, DesktopText::kuerzelListe);
  kuerzel(liste, *texte, "<Primary>n", DesktopText::artikelHinzufuegen);
  kuerzel(liste, *texte, "<Primary>f", DesktopText::artikelSuchen);
  kuerzel(liste, *texte, "<Primary>z", DesktopText::rueckgaengig);
  kuerzel(liste, *texte, "<Primary>p", DesktopText::drucken);
  kuerzel(liste, *texte, "<Primary>1...<Primary>9", DesktopText::supermarktNr);
  kuerzel(liste, *texte, "F1", DesktopText::hilfe);
  kuerzel(liste, *texte, "<Primary>q", DesktopText::beenden);

  GtkWidget* ueberall = gruppe(abschnitt, *texte, DesktopText::kuerzelAllgemein);
  kuerzel(ueberall, *texte, "Escape", DesktopText::schliessenZurueck);
  kuerzel(ueberall, *texte, "<Alt>Left", DesktopText::zurueck);
  kuerzel(ueberall, *texte, "Return", DesktopText::bestaetigen);
  kuerzel(ueberall, *texte, "<Primary>question", DesktopText::tastenkuerzelZeigen);

  texte->titel = eigeneKopfzeile(fenster);

  // Closing (Escape, the close button) hides it and forgets where it was.
  g_signal_connect(fenster, "delete-event",
                   G_CALLBACK(+[](GtkWidget* w, GdkEvent*, gpointer) -> gboolean {
                     gtk_widget_hide(w);
                     g_object_set_data(G_OBJECT(w), "korvella-zentriert", nullptr);
                     return TRUE;
                   }),
                   nullptr);
  g_signal_connect(fenster, "size-allocate", G_CALLBACK(zentrieren), nullptr);

  if (eltern != nullptr) {
    gtk_window_set_transient_for(GTK_WINDOW(fenster), eltern);
    gtk_window_set_position(GTK_WINDOW(fenster), GTK_WIN_POS_CENTER_ON_PARENT);
    gtk_window_set_destroy_with_parent(GTK_WINDOW(fenster), TRUE);
    g_object_set_data(G_OBJECT(eltern), kFenster, fenster);
    g_signal_connect(fenster, "destroy", G_CALLBACK(+[](GtkWidget* w, gpointer e) {
                       if (g_object_get_data(G_OBJECT(e), kFenster) == w)
                         g_object_set_data(G_OBJECT(e), kFenster, nullptr);
                     }),
                     eltern);
  }
  return fenster;
}

GtkWindow* elternFenster(Gtk::Widget& ueber) {
  Gtk::Widget* oben = ueber.get_toplevel();
  if (oben == nullptr || !oben->get_is_toplevel()) return nullptr;
  return GTK_WINDOW(oben->gobj());
}

GtkWidget* behaltenes(GtkWindow* eltern) {
  return eltern ? static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(eltern), kFenster))
                : nullptr;
}

}  // namespace

Gtk::Window* offeneTastenkuerzel(Gtk::Widget& ueber) {
  GtkWidget* fenster = behaltenes(elternFenster(ueber));
  return fenster && gtk_widget_get_visible(fenster) ? Glib::wrap(GTK_WINDOW(fenster)) : nullptr;
}

Gtk::Window& zeigeTastenkuerzel(Gtk::Widget& ueber, const std::string& sprache) {
  GtkWindow* eltern = elternFenster(ueber);
  GtkWidget* fenster = behaltenes(eltern);
  if (fenster == nullptr) fenster = bauen(eltern);
  auto* texte = static_cast<Texte*>(g_object_get_data(G_OBJECT(fenster), "korvella-texte"));
  if (texte->sprache != sprache) texteSetzen(fenster, *texte, sprache);
  gtk_window_present(GTK_WINDOW(fenster));
  return *Glib::wrap(GTK_WINDOW(fenster));
}

}  // namespace korvella
