#pragma once

#include <gtk/gtk.h>

G_BEGIN_DECLS

// Also the program name, so the desktop matches the window to the application; the same id
// names the desktop entry, the icon and the AppStream metadata (KORVELLA_APP_ID in CMake).
#ifndef MY_APPLICATION_ID
#error "MY_APPLICATION_ID comes from the build (KORVELLA_APP_ID)"
#endif

G_DECLARE_FINAL_TYPE(MyApplication, my_application, MY, APPLICATION, GtkApplication)

MyApplication* my_application_new(void);

// The identifier on the session bus for the data directory the environment names: the
// application id for the usual directory, the id with an element derived from the directory
// otherwise. Free with g_free().
gchar* my_application_kennung(void);

// How the window's surroundings are seen when it is built: whether the screen is an X11
// screen, and the X11 window manager's name. Replaceable so that the title-bar choice can be
// checked for every desktop on one test display; NULL members keep the real answer.
typedef struct {
  gboolean (*ist_x11)(GdkScreen* screen);
  const gchar* (*fenstermanager)(GdkScreen* screen);
} MyApplicationUmgebung;

void my_application_set_umgebung(MyApplication* self, const MyApplicationUmgebung* umgebung);

G_END_DECLS
