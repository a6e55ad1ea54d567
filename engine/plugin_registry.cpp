/*
 * Carries a plugin's registered name from whoever gives out registrars to the plugin that receives
 * one. The registrar is a small object around a copied name; the registry interface checks its
 * arguments and passes the request to the implementing class.
 */
#include "korvella_engine/plugin_registry.h"

struct _KorvellaPluginRegistrar {
  GObject parent_instance;
  gchar* name;
};

G_DEFINE_TYPE(KorvellaPluginRegistrar, korvella_plugin_registrar, G_TYPE_OBJECT)

static void korvella_plugin_registrar_finalize(GObject* object) {
  g_clear_pointer(&KORVELLA_PLUGIN_REGISTRAR(object)->name, g_free);
  G_OBJECT_CLASS(korvella_plugin_registrar_parent_class)->finalize(object);
}

static void korvella_plugin_registrar_class_init(KorvellaPluginRegistrarClass* klass) {
  G_OBJECT_CLASS(klass)->finalize = korvella_plugin_registrar_finalize;
}

static void korvella_plugin_registrar_init(KorvellaPluginRegistrar*) {}

KorvellaPluginRegistrar* korvella_plugin_registrar_new(const gchar* plugin_name) {
  g_return_val_if_fail(plugin_name != nullptr, nullptr);
  auto* self =
      KORVELLA_PLUGIN_REGISTRAR(g_object_new(KORVELLA_TYPE_PLUGIN_REGISTRAR, nullptr));
  // Copied, so the caller may free its own string at once; finalize releases the copy.
  self->name = g_strdup(plugin_name);
  return self;
}

const gchar* korvella_plugin_registrar_get_name(KorvellaPluginRegistrar* self) {
  g_return_val_if_fail(KORVELLA_IS_PLUGIN_REGISTRAR(self), nullptr);
  // Lent, not given: valid as long as the registrar lives.
  return self->name;
}

G_DEFINE_INTERFACE(KorvellaPluginRegistry, korvella_plugin_registry, G_TYPE_OBJECT)

static void korvella_plugin_registry_default_init(KorvellaPluginRegistryInterface*) {}

KorvellaPluginRegistrar* korvella_plugin_registry_get_registrar_for_plugin(
    KorvellaPluginRegistry* registry, const gchar* name) {
  g_return_val_if_fail(KORVELLA_IS_PLUGIN_REGISTRY(registry), nullptr);
  g_return_val_if_fail(name != nullptr, nullptr);
  // The interface sets no default for this slot, so an implementing class must fill it in its
  // interface init.
  return KORVELLA_PLUGIN_REGISTRY_GET_IFACE(registry)->get_registrar_for_plugin(registry, name);
}
