// A second process that holds the data directory as korvellapp does: the directory's lock and
// the store open for the whole run, written through the program's own store class. The
// companion's tests run it beside the real `korvella` and kill it with SIGKILL.
//
// Usage: speicher_halter DATENVERZEICHNIS
// Prints "bereit" once the store is open, then reads one command a line from standard input
// and answers each with one line:
//   schreibe KEY WERT   stores WERT under KEY (one committed write): "ok" or "fehler GRUND"
//   nurlesen KEY        reads KEY the way a second start does (PraeferenzSpeicher::textNurLesen),
//                       while this process has the store open: the value or "-"
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "logik/daten_sperre.hpp"
#include "logik/praeferenz_speicher.hpp"

int main(int argc, char** argv) {
  using namespace korvella;
  if (argc != 2) {
    std::cerr << "usage: speicher_halter DATENVERZEICHNIS\n";
    return 2;
  }
  const std::filesystem::path verzeichnis = argv[1];
  const auto sperre = DatenSperre::nehmen(verzeichnis);
  if (!sperre) {
    std::cerr << "speicher_halter: the data directory has an owner already\n";
    return 1;
  }
  const auto datei = verzeichnis / PraeferenzSpeicher::kDateiname;
  std::unique_ptr<PraeferenzSpeicher> speicher;
  try {
    speicher = std::make_unique<PraeferenzSpeicher>(datei);
  } catch (const SpeicherFehler& f) {
    std::cerr << "speicher_halter: " << f.what() << "\n";
    return 1;
  }
  std::cout << "bereit" << std::endl;
  std::string befehl;
  while (std::cin >> befehl) {
    if (befehl == "schreibe") {
      std::string key, wert;
      std::cin >> key >> wert;
      try {
        speicher->setString(key, wert);
        std::cout << "ok" << std::endl;
      } catch (const SpeicherFehler& f) {
        std::cout << "fehler " << f.what() << std::endl;
      }
    } else if (befehl == "nurlesen") {
      std::string key;
      std::cin >> key;
      std::cout << PraeferenzSpeicher::textNurLesen(datei, key).value_or("-") << std::endl;
    } else {
      std::cout << "fehler unknown command " << befehl << std::endl;
    }
  }
  return 0;
}
