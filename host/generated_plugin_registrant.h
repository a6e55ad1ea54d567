#pragma once

#include "korvella_engine/plugin_registry.h"

// Hands every native plugin its registrar from the registry.
void korvella_register_plugins(KorvellaPluginRegistry* registry);
