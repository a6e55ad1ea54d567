/*
 * Registers the three plugins, each through a registrar of its own name. The names must equal the
 * kName constants in dienste.hpp, by which plugin<T>() looks services up.
 */
#include "generated_plugin_registrant.h"

#include "datei_auswahl_plugin.h"
#include "drucken_plugin.h"
#include "url_starter_plugin.h"

void korvella_register_plugins(KorvellaPluginRegistry* registry) {
  // Released when this function returns; a plugin that keeps its registrar needs its own
  // reference.
  g_autoptr(KorvellaPluginRegistrar) datei_auswahl_registrar =
      korvella_plugin_registry_get_registrar_for_plugin(registry, "korvella_datei_auswahl");
  datei_auswahl_plugin_register_with_registrar(datei_auswahl_registrar);
  g_autoptr(KorvellaPluginRegistrar) drucken_registrar =
      korvella_plugin_registry_get_registrar_for_plugin(registry, "korvella_drucken");
  drucken_plugin_register_with_registrar(drucken_registrar);
  g_autoptr(KorvellaPluginRegistrar) url_starter_registrar =
      korvella_plugin_registry_get_registrar_for_plugin(registry, "korvella_url_starter");
  url_starter_plugin_register_with_registrar(url_starter_registrar);
}
