#pragma once

#include <glib-object.h>

G_BEGIN_DECLS

// Handed to a plugin's registration entry; through it the plugin offers its service under
// the plugin's registered name (korvella_engine/dienste.hpp).
#define KORVELLA_TYPE_PLUGIN_REGISTRAR (korvella_plugin_registrar_get_type())
G_DECLARE_FINAL_TYPE(KorvellaPluginRegistrar, korvella_plugin_registrar, KORVELLA,
                     PLUGIN_REGISTRAR, GObject)

KorvellaPluginRegistrar* korvella_plugin_registrar_new(const gchar* plugin_name);
const gchar* korvella_plugin_registrar_get_name(KorvellaPluginRegistrar* self);

// Whatever gives out registrars by plugin name; the view is one.
#define KORVELLA_TYPE_PLUGIN_REGISTRY (korvella_plugin_registry_get_type())
G_DECLARE_INTERFACE(KorvellaPluginRegistry, korvella_plugin_registry, KORVELLA, PLUGIN_REGISTRY,
                    GObject)

struct _KorvellaPluginRegistryInterface {
  GTypeInterface g_iface;
  KorvellaPluginRegistrar* (*get_registrar_for_plugin)(KorvellaPluginRegistry* registry,
                                                       const gchar* name);
};

// Transfer full: the caller releases the registrar.
KorvellaPluginRegistrar* korvella_plugin_registry_get_registrar_for_plugin(
    KorvellaPluginRegistry* registry, const gchar* name);

G_END_DECLS
