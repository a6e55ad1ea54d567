#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvella {
class DatenSperre;
}

namespace korvella::cli {

// Exit codes of the companion.
inline constexpr int kOk = 0;
inline constexpr int kNichtGefunden = 1;  // the thing asked for is not there / gave nothing
inline constexpr int kFalscherAufruf = 2;  // unknown command or bad arguments
inline constexpr int kDatenBeschaedigt = 3;  // stored data cannot be read
// A change was not stored: the store refused a write (locked by another program, disk full), or
// korvellapp owns the data directory and the command refused before writing. The message says
// which, and what was not stored.
inline constexpr int kNichtGespeichert = 4;

// korvellapp has the data directory open; a writing command stops before it writes.
class GesperrtFehler : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AufrufFehler : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Befehl {
  std::string name;
  std::string kurz;    // one line for the overview
  std::string hilfe;   // the whole --help text of the command
  std::function<int(std::vector<std::string>)> ausfuehren;
};

// Commands register themselves from their own file.
struct Registrierung {
  explicit Registrierung(Befehl b);
};

const std::vector<Befehl>& alleBefehle();

// A writing command takes the data directory's lock before it writes and holds it until the
// process ends. Throws GesperrtFehler while korvellapp owns the directory. A writing command that
// ends with a write the store refused exits 4 with the store's reason, whatever it returned
// (checked once, after the command): the companion's list store keeps no failed write for a
// later try (ListenBestand::BeiFehler::verwerfen), so what it reports is what is stored.
void schreibSperreNehmen();
// Whether this process holds that lock.
bool schreibSperreGehalten();

// Takes "--name" out of args; true when it was there.
bool schalterNehmen(std::vector<std::string>& args, const std::string& name);
// Takes "--name WERT" out of args.
std::optional<std::string> optionNehmen(std::vector<std::string>& args, const std::string& name);
// Throws AufrufFehler when an unknown --option is left.
void keineWeiterenOptionen(const std::vector<std::string>& args);

// Throws AufrufFehler, in the user's language, when writing `datei` would replace one of the
// program's own files (the store, its log files, anything in the data directory).
void exportZielPruefen(const std::string& datei);

}  // namespace korvella::cli
