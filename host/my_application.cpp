#include "my_application.h"

#include <gdk/gdkx.h>
#include <stdlib.h>

#include "generated_plugin_registrant.h"
#include "korvella_engine/projekt.h"
#include "korvella_engine/view.h"

struct _MyApplication {
  GtkApplication parent_instance;
  gchar** entry_arguments;
  MyApplicationUmgebung umgebung;
};

G_DEFINE_TYPE(MyApplication, my_application, GTK_TYPE_APPLICATION)

static gboolean echtes_x11(GdkScreen* screen) { return GDK_IS_X11_SCREEN(screen); }

static const gchar* echter_fenstermanager(GdkScreen* screen) {
  return gdk_x11_screen_get_window_manager_name(screen);
}

// The window appears only now, with the application's first frame, never empty.
static void first_frame_cb(MyApplication*, KorvellaView* view) {
  gtk_widget_show(gtk_widget_get_toplevel(GTK_WIDGET(view)));
}

static void my_application_activate(GApplication* application) {
  MyApplication* self = MY_APPLICATION(application);
  // A second start on the same data (or the desktop's launcher) lands here in the running
  // program: bring its window to the front instead of opening another one on the same data.
  if (GList* windows = gtk_application_get_windows(GTK_APPLICATION(application))) {
    GtkWindow* offen = GTK_WINDOW(windows->data);
    // Before its first frame the window is still hidden and shows by itself.
    if (gtk_widget_get_visible(GTK_WIDGET(offen))) gtk_window_present(offen);
    return;
  }
  GtkWindow* window = GTK_WINDOW(gtk_application_window_new(GTK_APPLICATION(application)));

  // A header bar fits GNOME Shell and Wayland; other X11 window managers draw their own title
  // bar, and a second one inside the window would look wrong there.
  gboolean use_header_bar = TRUE;
  GdkScreen* screen = gtk_window_get_screen(window);
  if (self->umgebung.ist_x11(screen)) {
    const gchar* wm_name = self->umgebung.fenstermanager(screen);
    if (g_strcmp0(wm_name, "GNOME Shell") != 0) use_header_bar = FALSE;
  }
  if (use_header_bar) {
    GtkHeaderBar* header_bar = GTK_HEADER_BAR(gtk_header_bar_new());
    gtk_widget_show(GTK_WIDGET(header_bar));
    gtk_header_bar_set_title(header_bar, "korvellapp");
    gtk_header_bar_set_show_close_button(header_bar, TRUE);
    gtk_window_set_titlebar(window, GTK_WIDGET(header_bar));
  } else {
    gtk_window_set_title(window, "korvellapp");
  }

  gtk_window_set_default_size(window, 1280, 720);
  // The installed icon (hicolor theme); a bundle that is not installed simply has none.
  gtk_window_set_icon_name(window, MY_APPLICATION_ID);

  g_autoptr(KorvellaProjekt) project = korvella_projekt_new();
  korvella_projekt_set_einstieg_argumente(project, self->entry_arguments);

  KorvellaView* view = korvella_view_new(project);
  GdkRGBA background_color;
  gdk_rgba_parse(&background_color, "#000000");
  korvella_view_set_background_color(view, &background_color);
  gtk_widget_show(GTK_WIDGET(view));
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));

  g_signal_connect_swapped(view, "first-frame", G_CALLBACK(first_frame_cb), self);
  gtk_widget_realize(GTK_WIDGET(view));

  korvella_register_plugins(KORVELLA_PLUGIN_REGISTRY(view));

  gtk_widget_grab_focus(GTK_WIDGET(view));
}

// --version ends the run here; everything else goes on to the window. (--help is answered by
// GApplication's option handling itself.)
static gint my_application_handle_local_options(GApplication*, GVariantDict* options) {
  if (g_variant_dict_contains(options, "version")) {
    g_print("korvellapp %s\n", MY_APPLICATION_VERSION);
    return 0;
  }
  return -1;
}

// Ctrl+Q closes every window the way its close button does, so each page saves what is
// pending before the program ends.
static void quit_activated(GSimpleAction*, GVariant*, gpointer application) {
  GList* windows = g_list_copy(gtk_application_get_windows(GTK_APPLICATION(application)));
  for (GList* l = windows; l != nullptr; l = l->next) gtk_window_close(GTK_WINDOW(l->data));
  g_list_free(windows);
}

static void my_application_startup(GApplication* application) {
  // The window's class is the program name, by which the desktop finds the desktop entry; set
  // only now, so that --help names the program as it was called.
  g_set_prgname(MY_APPLICATION_ID);
  G_APPLICATION_CLASS(my_application_parent_class)->startup(application);
  static const GActionEntry actions[] = {{"quit", quit_activated, nullptr, nullptr, nullptr, {}}};
  g_action_map_add_action_entries(G_ACTION_MAP(application), actions, G_N_ELEMENTS(actions),
                                  application);
  static const gchar* const quit_accels[] = {"<Control>q", nullptr};
  gtk_application_set_accels_for_action(GTK_APPLICATION(application), "app.quit", quit_accels);
}

static void my_application_shutdown(GApplication* application) {
  G_APPLICATION_CLASS(my_application_parent_class)->shutdown(application);
}

static void my_application_dispose(GObject* object) {
  MyApplication* self = MY_APPLICATION(object);
  g_clear_pointer(&self->entry_arguments, g_strfreev);
  G_OBJECT_CLASS(my_application_parent_class)->dispose(object);
}

static void my_application_class_init(MyApplicationClass* klass) {
  G_APPLICATION_CLASS(klass)->activate = my_application_activate;
  G_APPLICATION_CLASS(klass)->handle_local_options = my_application_handle_local_options;
  G_APPLICATION_CLASS(klass)->startup = my_application_startup;
  G_APPLICATION_CLASS(klass)->shutdown = my_application_shutdown;
  G_OBJECT_CLASS(klass)->dispose = my_application_dispose;
}

static void my_application_init(MyApplication* self) {
  self->umgebung = {echtes_x11, echter_fenstermanager};
  // The arguments that are no option go to the application's entry routine as they stand;
  // after "--" also those that start with a dash.
  const GOptionEntry optionen[] = {
      {"version", 0, G_OPTION_FLAG_NONE, G_OPTION_ARG_NONE, nullptr, "Show the version and exit",
       nullptr},
      {G_OPTION_REMAINING, 0, G_OPTION_FLAG_NONE, G_OPTION_ARG_STRING_ARRAY,
       &self->entry_arguments, nullptr, "[ARGUMENT…]"},
      {nullptr, 0, 0, G_OPTION_ARG_NONE, nullptr, nullptr, nullptr},
  };
  g_application_add_main_option_entries(G_APPLICATION(self), optionen);
  g_application_set_option_context_summary(G_APPLICATION(self),
                                           "Shopping lists in the order of your supermarket.");
}

// The data directory as the application library finds it: KORVELLA_DATA_DIR, or korvellapp in
// the user's data directory (XDG_DATA_HOME, else ~/.local/share). Links resolved where it exists.
static gchar* daten_verzeichnis(void) {
  const gchar* eigenes = g_getenv("KORVELLA_DATA_DIR");
  g_autofree gchar* pfad = eigenes != nullptr && *eigenes != '\0'
                               ? g_canonicalize_filename(eigenes, nullptr)
                               : g_build_filename(g_get_user_data_dir(), "korvellapp", nullptr);
  if (gchar* echt = realpath(pfad, nullptr)) {
    gchar* ergebnis = g_strdup(echt);
    free(echt);
    return ergebnis;
  }
  return g_canonicalize_filename(pfad, nullptr);
}

gchar* my_application_kennung(void) {
  g_autofree gchar* verzeichnis = daten_verzeichnis();
  g_autofree gchar* standard_pfad =
      g_build_filename(g_get_user_data_dir(), "korvellapp", nullptr);
  g_autofree gchar* standard = realpath(standard_pfad, nullptr);
  if (g_strcmp0(verzeichnis, standard != nullptr ? standard : standard_pfad) == 0)
    return g_strdup(MY_APPLICATION_ID);
  // One element more, named by the directory; a letter first, as bus names need.
  g_autofree gchar* pruefsumme = g_compute_checksum_for_string(G_CHECKSUM_SHA256, verzeichnis, -1);
  return g_strdup_printf("%s.d%.16s", MY_APPLICATION_ID, pruefsumme);
}

MyApplication* my_application_new(void) {
  // One running program per data directory: a second start on the same data asks the first
  // to show its window and ends; starts on other data directories are independent programs.
  // The usual data directory keeps the plain identifier, which the desktop entry and D-Bus
  // activation name. The data lock stays the safety net where there is no session bus.
  g_autofree gchar* kennung = my_application_kennung();
  return MY_APPLICATION(g_object_new(my_application_get_type(), "application-id", kennung,
                                     "flags", G_APPLICATION_DEFAULT_FLAGS, nullptr));
}

void my_application_set_umgebung(MyApplication* self, const MyApplicationUmgebung* umgebung) {
  g_return_if_fail(MY_IS_APPLICATION(self));
  g_return_if_fail(umgebung != nullptr);
  self->umgebung.ist_x11 = umgebung->ist_x11 ? umgebung->ist_x11 : echtes_x11;
  self->umgebung.fenstermanager =
      umgebung->fenstermanager ? umgebung->fenstermanager : echter_fenstermanager;
}
