#pragma once

#include <gtk/gtk.h>

G_BEGIN_DECLS

// Also the program name, so the desktop matches the window to the application.
#define MY_APPLICATION_ID "de.korvella.korvellapp"

G_DECLARE_FINAL_TYPE(MyApplication, my_application, MY, APPLICATION, GtkApplication)

MyApplication* my_application_new(void);

// How the window's surroundings are seen when it is built: whether the screen is an X11
// screen, and the X11 window manager's name. Replaceable so that the title-bar choice can be
// checked for every desktop on one test display; NULL members keep the real answer.
typedef struct {
  gboolean (*ist_x11)(GdkScreen* screen);
  const gchar* (*fenstermanager)(GdkScreen* screen);
} MyApplicationUmgebung;

void my_application_set_umgebung(MyApplication* self, const MyApplicationUmgebung* umgebung);

G_END_DECLS
