#pragma once

#include "korvella_engine/plugin_registry.h"

G_BEGIN_DECLS

// Offers printing under "korvella_drucken".
void drucken_plugin_register_with_registrar(KorvellaPluginRegistrar* registrar);

G_END_DECLS
