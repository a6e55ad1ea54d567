/*
 * Puts GTK's native file chooser behind the engine's DateiAuswahl service, for saving one file or
 * opening one. Neither call waits for the user: zeigen shows the dialog and returns, and the
 * result comes later through the callback. That callback travels as a heap copy in the signal's
 * user data until antworten takes it back and calls it with a path, or with an empty optional.
 */
#include "datei_auswahl_plugin.h"

#include <memory>

#include "korvella_engine/dienste.hpp"

namespace {

using korvella::engine::DateiAuswahl;
using korvella::engine::DateiFilter;

// The returned filter carries a floating reference, which gtk_file_chooser_add_filter takes over,
// so callers don't unref it. Endings come without the dot: "jpg" gives "*.jpg" and "*.JPG", while
// "a.Jpg" matches neither pattern. A file is shown as soon as one pattern or MIME type fits.
GtkFileFilter* filterBauen(const DateiFilter& f) {
  GtkFileFilter* filter = gtk_file_filter_new();
  gtk_file_filter_set_name(filter, f.name.c_str());
  for (const auto& endung : f.endungen) {
    // GTK 3 matches patterns with case; files from phones often end in upper case.
    g_autofree gchar* klein = g_ascii_strdown(endung.c_str(), -1);
    g_autofree gchar* gross = g_ascii_strup(endung.c_str(), -1);
    g_autofree gchar* muster_klein = g_strconcat("*.", klein, nullptr);
    g_autofree gchar* muster_gross = g_strconcat("*.", gross, nullptr);
    gtk_file_filter_add_pattern(filter, muster_klein);
    gtk_file_filter_add_pattern(filter, muster_gross);
  }
  for (const auto& typ : f.mimeTypen) gtk_file_filter_add_mime_type(filter, typ.c_str());
  return filter;
}

void antworten(GtkNativeDialog* dialog, gint antwort, gpointer daten) {
  // Frees the copy made in zeigen on return, so this may run only once per dialog.
  std::unique_ptr<DateiAuswahl::Antwort> rueckruf(static_cast<DateiAuswahl::Antwort*>(daten));
  std::optional<std::string> pfad;
  if (antwort == GTK_RESPONSE_ACCEPT) {
    g_autoptr(GFile) datei = gtk_file_chooser_get_file(GTK_FILE_CHOOSER(dialog));
    // A file without a local path yields null here and is then reported like a cancelled dialog.
    g_autofree gchar* p = datei ? g_file_get_path(datei) : nullptr;
    if (p != nullptr) pfad = p;
  }
  // Drops the reference from gtk_file_chooser_native_new; pfad already holds its own copy of the
  // path.
  g_object_unref(dialog);
  (*rueckruf)(std::move(pfad));
}

void zeigen(GtkFileChooserNative* dialog, DateiAuswahl::Antwort antwort) {
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  g_signal_connect(dialog, "response", G_CALLBACK(antworten),
                   new DateiAuswahl::Antwort(std::move(antwort)));
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

class GtkDateiAuswahl : public DateiAuswahl {
 public:
  void speichern(GtkWindow* eltern, const std::string& titel, const std::string& vorschlag,
                 const DateiFilter& filter, Antwort antwort) override {
    GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
        titel.c_str(), eltern, GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    // The lookup gives null where no documents folder is configured; the chooser then picks its
    // starting folder itself.
    if (const gchar* dokumente = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
        dokumente != nullptr && g_file_test(dokumente, G_FILE_TEST_IS_DIR)) {
      gtk_file_chooser_set_current_folder(chooser, dokumente);
    }
    gtk_file_chooser_set_current_name(chooser, vorschlag.c_str());
    gtk_file_chooser_add_filter(chooser, filterBauen(filter));
    zeigen(dialog, std::move(antwort));
  }

  void oeffnen(GtkWindow* eltern, const std::string& titel, const std::vector<DateiFilter>& filter,
               Antwort antwort) override {
    GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
        titel.c_str(), eltern, GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_select_multiple(chooser, FALSE);
    // Keeps the choice to files that have the local path antworten needs.
    gtk_file_chooser_set_local_only(chooser, TRUE);
    for (const auto& f : filter) gtk_file_chooser_add_filter(chooser, filterBauen(f));
    zeigen(dialog, std::move(antwort));
  }
};

}  // namespace

void datei_auswahl_plugin_register_with_registrar(KorvellaPluginRegistrar* registrar) {
  korvella::engine::registrieren(registrar, std::make_shared<GtkDateiAuswahl>());
}
