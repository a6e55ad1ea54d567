#pragma once

#include <glib-object.h>

G_BEGIN_DECLS

// What the engine starts: where the application library and its assets are, and the
// arguments for the library's entry routine.
#define KORVELLA_TYPE_PROJEKT (korvella_projekt_get_type())
G_DECLARE_FINAL_TYPE(KorvellaProjekt, korvella_projekt, KORVELLA, PROJEKT, GObject)

// Default locations beside the running executable: lib/libkorvellapp_core.so and data/ in the
// bundle; ../lib/korvella/ and ../share/korvella/ when installed (and no bundle library is there).
KorvellaProjekt* korvella_projekt_new(void);

const gchar* korvella_projekt_get_bibliothek_pfad(KorvellaProjekt* self);
const gchar* korvella_projekt_get_daten_pfad(KorvellaProjekt* self);
// For programs that do not live in the bundle (developer tools) but use its assets.
void korvella_projekt_set_daten_pfad(KorvellaProjekt* self, const gchar* pfad);

// Copies the null-terminated vector; NULL stands for no arguments.
void korvella_projekt_set_einstieg_argumente(KorvellaProjekt* self, gchar** argumente);
// Never NULL; empty when there are none. Owned by the project.
gchar** korvella_projekt_get_einstieg_argumente(KorvellaProjekt* self);

G_END_DECLS
