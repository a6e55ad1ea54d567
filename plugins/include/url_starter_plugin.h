#pragma once

#include "korvella_engine/plugin_registry.h"

G_BEGIN_DECLS

// Offers opening web and mail addresses under "korvella_url_starter".
void url_starter_plugin_register_with_registrar(KorvellaPluginRegistrar* registrar);

G_END_DECLS
