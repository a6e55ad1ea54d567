#pragma once

#include "korvella_engine/plugin_registry.h"

G_BEGIN_DECLS

// Offers the file chooser (save and open dialogs, the photo picker) under "korvella_datei_auswahl".
void datei_auswahl_plugin_register_with_registrar(KorvellaPluginRegistrar* registrar);

G_END_DECLS
