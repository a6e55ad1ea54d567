// The start: what the first frame shows.

#include <fstream>

#include "logik/praeferenz_speicher.hpp"
#include "zustand.hpp"

namespace korvella::screenshots {
namespace {

// Both functions are empty: nothing is written beforehand and nothing is done after the first
// frame.
const Registrierung laden({"start_laden",
                           "first frame with an empty store: the home page while it loads",
                           {}, {}});

const Registrierung speicherfehler(
    {"start_speicherfehler", "first frame when the store file is not a store: the message",
     [](const std::filesystem::path& verzeichnis) {
       // The temporary stream closes at the end of the statement, so the text is on disk before
       // the start tries to open it as a store.
       std::ofstream(verzeichnis / PraeferenzSpeicher::kDateiname)
           << "Dies ist keine Datenbank, sondern eine Einkaufsliste auf Papier.\n";
     },
     {}});

}  // namespace
}  // namespace korvella::screenshots
