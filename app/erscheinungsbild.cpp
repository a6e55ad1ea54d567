#include "erscheinungsbild.hpp"

#include <gtkmm.h>

#include "logik/app_einstellungen.hpp"
#include "thema.hpp"

namespace korvella {

namespace {

constexpr const char* kPortalName = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPfad = "/org/freedesktop/portal/desktop";
constexpr const char* kPortalSchnittstelle = "org.freedesktop.portal.Settings";
constexpr const char* kAussehen = "org.freedesktop.appearance";
constexpr const char* kFarbschema = "color-scheme";

// Above theme.css, so its named colours win over the light ones.
constexpr guint kDunkelPrioritaet = GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1;

// Without a session bus address GLib would try to launch a bus of its own; no bus, no portal.
bool sitzungsbusDa() {
  if (g_getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr) return true;
  g_autofree gchar* bus = g_build_filename(g_get_user_runtime_dir(), "bus", nullptr);
  return g_file_test(bus, G_FILE_TEST_EXISTS);
}

// The portal wraps its answer in one or two variants (Read versus ReadOne).
std::optional<unsigned> farbschemaAus(GVariant* wert) {
  GVariant* v = g_variant_ref(wert);
  while (g_variant_is_of_type(v, G_VARIANT_TYPE_VARIANT)) {
    GVariant* innen = g_variant_get_variant(v);
    g_variant_unref(v);
    v = innen;
  }
  std::optional<unsigned> ergebnis;
  if (g_variant_is_of_type(v, G_VARIANT_TYPE_UINT32)) ergebnis = g_variant_get_uint32(v);
  g_variant_unref(v);
  return ergebnis;
}

}  // namespace

Erscheinungsbild::Erscheinungsbild(AppEinstellungen& einstellungen, const std::string& dunkelDatei)
    : einstellungen_(einstellungen), dunkelStil_(stilLesen(dunkelDatei)) {
  if (const char* t = g_getenv("GTK_THEME")) desktop_.gtkTheme = t;
  gnomeLesen_();
  portalFragen_();
  verbindung_ = einstellungen_.addListener([this] { anwenden_(); });
  anwenden_();
}

Erscheinungsbild::~Erscheinungsbild() {
  verbindung_.disconnect();
  if (portalSignal_ != 0) g_dbus_connection_signal_unsubscribe(bus_, portalSignal_);
  if (bus_ != nullptr) g_object_unref(bus_);
  if (gnome_ != nullptr) {
    g_signal_handlers_disconnect_by_data(gnome_, this);
    g_object_unref(gnome_);
  }
  // The next start inside the same process (tests) begins light, as the program does.
  if (dunkel_) {
    if (auto screen = Gdk::Screen::get_default())
      Gtk::StyleContext::remove_provider_for_screen(screen, dunkelStil_);
    Gtk::Settings::get_default()->property_gtk_application_prefer_dark_theme() = false;
  }
}

void Erscheinungsbild::anwenden_() {
  // Without the dark colours the light ones would sit on GTK's dark base: stay light.
  const bool d = dunkelStil_ && erscheinungsbild::dunkelZeigen(einstellungen_.erscheinungsbild(),
                                                                desktop_);
  auto screen = Gdk::Screen::get_default();
  if ((!angewendet_ || d != dunkel_) && screen && dunkelStil_) {
    if (d) Gtk::StyleContext::add_provider_for_screen(screen, dunkelStil_, kDunkelPrioritaet);
    else if (angewendet_) Gtk::StyleContext::remove_provider_for_screen(screen, dunkelStil_);
  }
  angewendet_ = true;
  dunkel_ = d;
  // GTK's own theme (Adwaita) under ours: its dark variant for the parts we leave to it. Set
  // only on a change, since GTK reloads its theme for every write.
  auto gtk = Gtk::Settings::get_default();
  if (gtk && gtk->property_gtk_application_prefer_dark_theme().get_value() != d)
    gtk->property_gtk_application_prefer_dark_theme() = d;
}

// GNOME's key, for desktops without the settings portal. Looked up first: the schema, or this
// key of it, is missing on many systems, and GSettings aborts on an unknown schema.
void Erscheinungsbild::gnomeLesen_() {
  GSettingsSchemaSource* quelle = g_settings_schema_source_get_default();
  if (quelle == nullptr) return;
  GSettingsSchema* schema =
      g_settings_schema_source_lookup(quelle, "org.gnome.desktop.interface", TRUE);
  if (schema == nullptr) return;
  if (g_settings_schema_has_key(schema, kFarbschema)) {
    gnome_ = g_settings_new_full(schema, nullptr, nullptr);
    g_signal_connect(gnome_, "changed::color-scheme", G_CALLBACK(gnomeGeaendert_), this);
    g_autofree gchar* wert = g_settings_get_string(gnome_, kFarbschema);
    desktop_.gnomeFarbschema = wert;
  }
  g_settings_schema_unref(schema);
}

void Erscheinungsbild::gnomeGeaendert_(GSettings* settings, const char*, gpointer selbst) {
  auto* self = static_cast<Erscheinungsbild*>(selbst);
  g_autofree gchar* wert = g_settings_get_string(settings, kFarbschema);
  self->desktop_.gnomeFarbschema = wert;
  self->anwenden_();
}

// The portal's answer comes before the first frame (a running portal answers within
// milliseconds); one that is not running is not started for us, and then GNOME's key counts.
void Erscheinungsbild::portalFragen_() {
  if (!sitzungsbusDa()) return;
  bus_ = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (bus_ == nullptr) return;
  portalSignal_ = g_dbus_connection_signal_subscribe(
      bus_, kPortalName, kPortalSchnittstelle, "SettingChanged", kPortalPfad, kAussehen,
      G_DBUS_SIGNAL_FLAGS_NONE, portalGeaendert_, this, nullptr);
  GVariant* antwort = g_dbus_connection_call_sync(
      bus_, kPortalName, kPortalPfad, kPortalSchnittstelle, "Read",
      g_variant_new("(ss)", kAussehen, kFarbschema), G_VARIANT_TYPE("(v)"),
      G_DBUS_CALL_FLAGS_NO_AUTO_START, 500, nullptr, nullptr);
  if (antwort == nullptr) return;
  GVariant* wert = g_variant_get_child_value(antwort, 0);
  desktop_.portalFarbschema = farbschemaAus(wert);
  g_variant_unref(wert);
  g_variant_unref(antwort);
}

void Erscheinungsbild::portalGeaendert_(GDBusConnection*, const char*, const char*, const char*,
                                        const char*, GVariant* parameter, gpointer selbst) {
  if (!g_variant_is_of_type(parameter, G_VARIANT_TYPE("(ssv)"))) return;
  const char* schluessel = nullptr;
  GVariant* wert = nullptr;
  g_variant_get(parameter, "(&s&sv)", nullptr, &schluessel, &wert);
  auto* self = static_cast<Erscheinungsbild*>(selbst);
  if (g_strcmp0(schluessel, kFarbschema) == 0) {
    if (auto f = farbschemaAus(wert)) {
      self->desktop_.portalFarbschema = f;
      self->anwenden_();
    }
  }
  g_variant_unref(wert);
}

}  // namespace korvella
