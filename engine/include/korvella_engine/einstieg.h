#pragma once

#include <gtk/gtk.h>

G_BEGIN_DECLS

// The application library exports its entry routine under this name. It gets the entry
// arguments (null-terminated, possibly empty), must hand its root to korvella_engine_run_app()
// before it returns, and returns 0; anything else ends the program after the library has said
// why on stderr.
#define KORVELLA_EINSTIEG_SYMBOL "korvella_einstieg"
typedef int (*KorvellaEinstieg)(const gchar* const* argumente);

// Makes `wurzel` the whole content of the view that is starting (or last started). Takes a
// reference (sinks a floating one).
void korvella_engine_run_app(GtkWidget* wurzel);

// The assets folder of the running project (data/ beside the executable); NULL before a view
// has started.
const gchar* korvella_engine_get_daten_pfad(void);

// The window of the running view, as parent for dialogs; NULL when there is none.
GtkWindow* korvella_engine_get_fenster(void);

// Tests and tools that link the application code themselves: views started from now on call
// `einstieg` instead of loading the library. NULL restores the library.
void korvella_engine_einstieg_ersetzen(KorvellaEinstieg einstieg);

G_END_DECLS
