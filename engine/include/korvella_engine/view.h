#pragma once

#include <gtk/gtk.h>

#include "korvella_engine/plugin_registry.h"
#include "korvella_engine/projekt.h"

G_BEGIN_DECLS

// The widget the application library draws into. When it is realised it loads the library and
// runs its entry routine, which hands back the root of the interface; once GTK has laid that
// root out, the view emits "first-frame" (no arguments), so the host can show the window
// without ever showing it empty. It is also the plugin registry of the run.
#define KORVELLA_TYPE_VIEW (korvella_view_get_type())
G_DECLARE_FINAL_TYPE(KorvellaView, korvella_view, KORVELLA, VIEW, GtkBox)

KorvellaView* korvella_view_new(KorvellaProjekt* projekt);

// Painted behind the root, and all that is seen before the first frame.
void korvella_view_set_background_color(KorvellaView* self, const GdkRGBA* farbe);

KorvellaProjekt* korvella_view_get_projekt(KorvellaView* self);

G_END_DECLS
