#pragma once

#include <chrono>
#include <string>

#include "logik/aufgabe.hpp"

namespace korvella {

class PraeferenzSpeicher;

// Whether the machine can reach the internet at all: a name lookup of `host`, given up after
// `limit`. True when the lookup gives at least one address. Runs on the main loop without
// blocking it; a lookup that hangs is cancelled at the limit.
Aufgabe<bool> namensaufloesungGelingt(std::string host, std::chrono::milliseconds limit);

// The same for the "verbindungstest_host" setting of `prefs`, limited to 5 s.
Aufgabe<bool> hatInternetVerbindung(const PraeferenzSpeicher& prefs);

}  // namespace korvella
