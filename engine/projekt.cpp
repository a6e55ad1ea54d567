/*
 * Works out where the application library and its assets lie, and keeps both paths with the entry
 * arguments for the view. The paths are settled while the object is created; afterwards the data
 * path and the arguments can be replaced, but the library path stays. The project owns these
 * strings, and its getters only lend them.
 */
#include "korvella_engine/projekt.h"

struct _KorvellaProjekt {
  GObject parent_instance;
  gchar* bibliothek_pfad;
  gchar* daten_pfad;
  gchar** einstieg_argumente;
};

G_DEFINE_TYPE(KorvellaProjekt, korvella_projekt, G_TYPE_OBJECT)

namespace {

// The folder of the running executable, so the bundle works wherever it is unpacked.
gchar* programm_verzeichnis() {
  g_autoptr(GError) fehler = nullptr;
  g_autofree gchar* programm = g_file_read_link("/proc/self/exe", &fehler);
  // When the link cannot be read, the current directory stands in. Either way the caller gets a
  // new string to free.
  if (programm == nullptr) return g_get_current_dir();
  return g_path_get_dirname(programm);
}

void korvella_projekt_finalize(GObject* object) {
  KorvellaProjekt* self = KORVELLA_PROJEKT(object);
  g_clear_pointer(&self->bibliothek_pfad, g_free);
  g_clear_pointer(&self->daten_pfad, g_free);
  g_clear_pointer(&self->einstieg_argumente, g_strfreev);
  G_OBJECT_CLASS(korvella_projekt_parent_class)->finalize(object);
}

}  // namespace

static void korvella_projekt_class_init(KorvellaProjektClass* klass) {
  G_OBJECT_CLASS(klass)->finalize = korvella_projekt_finalize;
}

static void korvella_projekt_init(KorvellaProjekt* self) {
  g_autofree gchar* verzeichnis = programm_verzeichnis();
  self->bibliothek_pfad = g_build_filename(verzeichnis, "lib", "libkorvellapp_core.so", nullptr);
  self->daten_pfad = g_build_filename(verzeichnis, "data", nullptr);
  // Installed (bin/ beside lib/korvella/ and share/korvella/) rather than a bundle: only when
  // the bundle's library is absent and the installed one is there, so a bundle always wins and
  // a missing library is still reported under the bundle's path.
  if (!g_file_test(self->bibliothek_pfad, G_FILE_TEST_EXISTS)) {
    g_autofree gchar* installiert = g_build_filename(verzeichnis, KORVELLA_INSTALLIERT_LIB,
                                                     "libkorvellapp_core.so", nullptr);
    if (g_file_test(installiert, G_FILE_TEST_EXISTS)) {
      // Both paths switch together, so library and assets come from the same layout.
      g_free(self->bibliothek_pfad);
      g_free(self->daten_pfad);
      // Folds ".." away by text alone, without following links: /usr/bin/../lib/x.so becomes
      // /usr/lib/x.so.
      self->bibliothek_pfad = g_canonicalize_filename(installiert, nullptr);
      g_autofree gchar* daten = g_build_filename(verzeichnis, KORVELLA_INSTALLIERT_DATEN, nullptr);
      self->daten_pfad = g_canonicalize_filename(daten, nullptr);
    }
  }
  // Just the closing null, so the getter has an empty vector to return before any arguments are
  // set.
  self->einstieg_argumente = g_new0(gchar*, 1);
}

KorvellaProjekt* korvella_projekt_new(void) {
  return KORVELLA_PROJEKT(g_object_new(KORVELLA_TYPE_PROJEKT, nullptr));
}

const gchar* korvella_projekt_get_bibliothek_pfad(KorvellaProjekt* self) {
  g_return_val_if_fail(KORVELLA_IS_PROJEKT(self), nullptr);
  return self->bibliothek_pfad;
}

const gchar* korvella_projekt_get_daten_pfad(KorvellaProjekt* self) {
  g_return_val_if_fail(KORVELLA_IS_PROJEKT(self), nullptr);
  return self->daten_pfad;
}

void korvella_projekt_set_daten_pfad(KorvellaProjekt* self, const gchar* pfad) {
  g_return_if_fail(KORVELLA_IS_PROJEKT(self));
  g_return_if_fail(pfad != nullptr);
  g_free(self->daten_pfad);
  // Copied without checking that the folder exists. A pointer fetched earlier from the getter is
  // no longer valid after this.
  self->daten_pfad = g_strdup(pfad);
}

void korvella_projekt_set_einstieg_argumente(KorvellaProjekt* self, gchar** argumente) {
  g_return_if_fail(KORVELLA_IS_PROJEKT(self));
  g_strfreev(self->einstieg_argumente);
  // NULL becomes an empty vector here, which lets the view pass the result to the entry routine
  // without a check.
  self->einstieg_argumente = argumente ? g_strdupv(argumente) : g_new0(gchar*, 1);
}

gchar** korvella_projekt_get_einstieg_argumente(KorvellaProjekt* self) {
  g_return_val_if_fail(KORVELLA_IS_PROJEKT(self), nullptr);
  return self->einstieg_argumente;
}
