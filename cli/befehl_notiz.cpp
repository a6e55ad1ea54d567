// korvella notiz TEXT... ; korvella notizbuch export|import
#include <iostream>

#include "ausgabe.hpp"
#include "befehl.hpp"
#include "logik/artikel_eingabe.hpp"
#include "logik/notiz_artikel.hpp"
#include "logik/notizbuch_datei.hpp"
#include "logik/ml_translator.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "zustand.hpp"

namespace korvella::cli {

namespace {

// Options only before "--"; what follows is text as it stands.
std::vector<std::string> texteNehmen(std::vector<std::string>& args) {
  // Has to run before the loop, which moves the strings out of args and drops the "--" that marks
  // the end of the options.
  keineWeiterenOptionen(args);
  std::vector<std::string> texte;
  bool nachTrenner = false;
  for (auto& a : args) {
    // Only the first "--" is dropped: the arguments a -- --b -- give the texts "a", "--b" and
    // "--".
    if (!nachTrenner && a == "--") {
      nachTrenner = true;
      continue;
    }
    // args is left with moved-from strings, so callers go on with the returned vector only.
    texte.push_back(std::move(a));
  }
  return texte;
}

// Returns the first supermarket whose name matches exactly, or null. The pointer leads into
// s._supermaerkte and must not be used after that vector has changed.
const Supermarkt* supermarktNamens(const KorvellaPageState& s, const std::string& name) {
  for (const auto& m : s._supermaerkte)
    if (m.name == name) return &m;
  return nullptr;
}

// Settles everything that holds for the whole call first, namely the duplicate rule, the
// supermarket and the category, and then handles the lines one after another. Each line is
// finished before the next begins, so articles made before a failure stay.
int notiz(std::vector<std::string> args) {
  const auto supermarktName = optionNehmen(args, "--supermarkt");
  const auto kategorieName = optionNehmen(args, "--kategorie");
  const std::string beiDuplikat = optionNehmen(args, "--bei-duplikat").value_or("erhoehen");
  if (beiDuplikat != "erhoehen" && beiDuplikat != "behalten")
    throw AufrufFehler("--bei-duplikat takes erhoehen or behalten, not \"" + beiDuplikat + "\"");
  const std::vector<std::string> texte = texteNehmen(args);
  if (texte.empty()) throw AufrufFehler("notiz needs at least one TEXT");

  // Taken before laden, so the lists are read under the same lock under which they are later
  // written.
  schreibSperreNehmen();
  Zustand z;
  if (!z.laden()) return beschaedigteDaten(*z.state->beschaedigteListe());
  KorvellaPageState& state = *z.state;

  const Supermarkt* supermarkt = supermarktName ? supermarktNamens(state, *supermarktName)
                                                : state.ausgewaehlterSupermarkt();
  if (!supermarkt) {
    if (supermarktName)
      std::cerr << "korvella: no supermarket named \"" << feld(*supermarktName) << "\"\n";
    else
      std::cerr << "korvella: there is no supermarket\n";
    return kNichtGefunden;
  }
  // Id and name are copied because the loop below changes state, and a pointer into its
  // supermarkets need not survive that.
  const std::string supermarktId = supermarkt->id;
  const std::string supermarktAnzeige = supermarkt->name;

  std::optional<std::string> kategorie;
  if (kategorieName) {
    for (const auto& k : state._kategorien)
      if (k.name == *kategorieName) kategorie = k.name;
    if (!kategorie) {
      std::cerr << "korvella: no category named \"" << feld(*kategorieName) << "\"\n";
      return kNichtGefunden;
    }
  } else if (!state._kategorien.empty()) {
    // Without --kategorie the first category is the fallback. If there are no categories at all,
    // kategorie stays empty and the loop creates one.
    kategorie = state._kategorien.front().name;
  }
  if (z.einstellungen.uebersetzungsModus() == "online") MlTranslator::initialize(PraeferenzSpeicher::instanz());

  // Keeps the status of the last line that failed. Later successes do not clear it, so one bad
  // line among ten still gives a non-zero exit status.
  int fehler = 0;
  for (const auto& text : texte) {
    for (const auto& zeile : notizZeilen(text)) {
      // Tested inside the loop so that the category is only created once there is a line to put in
      // it. Setting kategorie afterwards makes this happen at most once per call.
      if (!kategorie) {
        // As distributing does when there is no category at all.
        state.kategorieAnlegen("Sonstiges");
        kategorie = "Sonstiges";
        std::cerr << "korvella: created the category \"Sonstiges\"\n";
      }
      const GeleseneZeile g = zeileLesen(zeile, std::nullopt);
      NotizArtikelAufruf aufruf =
          aufrufFuerZeile(g, supermarktId, *kategorie, "de", state._kategorien);
      // No dialogs: a duplicate is raised by the line's count, or kept.
      const DuplikatWahl wahl =
          beiDuplikat == "erhoehen"
              ? DuplikatWahl{DuplikatWahl::Art::hinzufuegen, aufruf.anzahl}
              : DuplikatWahl{DuplikatWahl::Art::beibehalten, 0};
      // The answer is fixed beforehand and captured by value, so the question is answered at once
      // without waiting for input. With erhoehen, an open article with count 2 and a line reading
      // "3 Äpfel" end at 5. aufruf.anzahl has to be read before aufruf is moved away in the call
      // below.
      DuplikatFrage frage = [wahl](DuplikatDialog) {
        return Aufgabe<DuplikatWahl>::fertigMit(wahl);
      };
      const NotizArtikelAntwort a =
          warteBlockierend(state._artikelErstellenAusNotiz(std::move(aufruf), frage));
      // Checked before the answer itself: once a list is left unsaved the command stops, whatever
      // the answer says about this line.
      if (!z.bestand->ungespeicherteSchluessel().empty()) {
        // The store refused the line's list (main adds its reason); no later line is tried.
        std::cerr << "korvella: \"" << zeile << "\": not stored; nothing after it was added\n";
        return kNichtGespeichert;
      }
      // The line failed although no list is left unsaved, so only this line is skipped and the
      // next one is tried.
      if (!a.erledigt || !a.artikel) {
        std::cerr << "korvella: \"" << feld(zeile) << "\": "
                  << feld(a.meldung.value_or("the list could not be stored")) << "\n";
        fehler = a.meldung ? kDatenBeschaedigt : kNichtGefunden;
        continue;
      }
      const KorvellanItem& x = *a.artikel;
      // A missing category is printed as an empty text, which keeps the number of columns at five.
      std::cout << feld(x.name) << "\t" << x.anzahl << "\t" << feld(x.mengeString()) << "\t"
                << feld(supermarktAnzeige) << "\t" << feld(x.kategorie.value_or("")) << "\n";
    }
  }
  return fehler;
}

// Expects NAME and DATEI after the options. The target is checked before the notebooks are loaded,
// and unlike importieren it takes no write lock.
int exportieren(std::vector<std::string> args) {
  const std::vector<std::string> rest = texteNehmen(args);
  if (rest.size() != 2) throw AufrufFehler("usage: korvella notizbuch export NAME DATEI");
  exportZielPruefen(rest[1]);
  Zustand z;
  if (!z.laden()) return beschaedigteDaten(*z.state->beschaedigteListe());
  for (const auto& b : z.state->_notizbuecher) {
    // The first notebook with exactly this name is written and the function returns from inside
    // the loop, so getting past the loop means that no name matched.
    if (b.name != rest[0]) continue;
    try {
      notizbuchDateiSchreiben(rest[1], notizbuchAlsJsonText(b));
    } catch (const std::exception& e) {
      std::cerr << "korvella: Export fehlgeschlagen: " << e.what() << "\n";
      return kNichtGefunden;
    }
    std::cout << "Notizbuch \"" << feld(b.name) << "\" exportiert\n";
    return kOk;
  }
  std::cerr << "korvella: no notebook named \"" << feld(rest[0]) << "\" (there are:";
  for (const auto& b : z.state->_notizbuecher) std::cerr << " \"" << feld(b.name) << "\"";
  std::cerr << ")\n";
  return kNichtGefunden;
}

// Reads and parses the file before taking the lock, so a bad file ends the command without loading
// any stored data. Loading, the name check and the append then all happen under the lock.
int importieren(std::vector<std::string> args) {
  const auto als = optionNehmen(args, "--als");
  const std::vector<std::string> rest = texteNehmen(args);
  if (rest.size() != 1) throw AufrufFehler("usage: korvella notizbuch import DATEI [--als NAME]");
  Notizbuch datei;
  try {
    datei = notizbuchAusJsonText(notizbuchDateiLesen(rest[0]));
  } catch (const std::exception& e) {
    std::cerr << "korvella: Import fehlgeschlagen: " << e.what() << "\n";
    return kNichtGefunden;
  }
  // Only a name given with --als is trimmed; the file's own name is used unchanged. An --als value
  // of nothing but blanks becomes empty and is refused below.
  const std::string name = als ? eingabe::getrimmt(*als) : datei.name;
  if (als && name.empty()) throw AufrufFehler("--als needs a name");

  schreibSperreNehmen();
  Zustand z;
  if (!z.laden()) return beschaedigteDaten(*z.state->beschaedigteListe());
  // A reference to the live list, not a copy: the push_back below changes the loaded notebooks
  // directly, and _speichernNotizen then has them stored.
  auto& liste = z.state->bestand().notizbuecherBearbeiten();
  for (const auto& b : liste) {
    // A new name must differ from every notebook's in any case; the file's own name only clashes
    // when it is the same exactly, as in the app.
    const bool vergeben = als ? gleichOhneGross(b.name, name) : b.name == name;
    if (!vergeben) continue;
    std::cerr << "korvella: a notebook named \"" << feld(b.name) << "\" exists already with "
              << b.notizen.size() << " notes; nothing was changed. Use --als NAME.\n";
    return kNichtGefunden;
  }
  // Reached only after the loop has compared every existing name, so a clash leaves the list as it
  // was.
  liste.push_back(notizbuchImportKopie(datei, name));
  z.state->_speichernNotizen();
  // The save call's own result is not used here; a failure is recognised by keys that are still
  // unsaved.
  if (!z.state->ungespeicherteSchluessel().empty()) {
    std::cerr << "korvella: the notebooks could not be stored\n";
    return kNichtGespeichert;
  }
  std::cout << "Notizbuch \"" << feld(name) << "\" importiert\n";
  return kOk;
}

// The subcommand has to be the first argument and is removed before the rest is passed on, so
// "notizbuch --als X import DATEI" is refused as an unknown command.
int notizbuch(std::vector<std::string> args) {
  if (args.empty()) throw AufrufFehler("notizbuch needs export or import (see --help)");
  // A copy, because the erase on the next line would overwrite or destroy args[0].
  const std::string was = args[0];
  args.erase(args.begin());
  if (was == "export") return exportieren(std::move(args));
  if (was == "import") return importieren(std::move(args));
  throw AufrufFehler("notizbuch knows export and import, not \"" + was + "\"");
}

const Registrierung r1(
    {"notiz", "turn note lines into articles of a shopping list",
     "Usage: korvella notiz TEXT... [--supermarkt NAME] [--kategorie NAME]\n"
     "                      [--bei-duplikat erhoehen|behalten]\n\n"
     "Each non-empty line of each TEXT becomes an article, read as the notebook reads German\n"
     "notes (\"3 Äpfel\", \"2 mal 500 g Butter\"): a standard product gives the article its name\n"
     "and category, otherwise it goes to --kategorie NAME (default: the first category). The\n"
     "list is that of --supermarkt NAME, else of the selected supermarket. An open article of\n"
     "the same name has its count raised by the line's count (erhoehen, the default) or is left\n"
     "as it is (behalten).\n\n"
     "Prints one line per article: name, count, quantity and unit, supermarket, category,\n"
     "separated by tabs.\n\n"
     "Exit status 1 when the supermarket or category does not exist, 3 when a stored list\n"
     "cannot be read (nothing is written to it then), 4 when the store refused a line's list\n"
     "(the lines before it are stored, none after it) or korvellapp has the data open.\n",
     notiz});

const Registrierung r2(
    {"notizbuch", "export or import one notebook as a JSON file",
     "Usage: korvella notizbuch export NAME DATEI\n"
     "       korvella notizbuch import DATEI [--als NAME]\n\n"
     "export writes the notebook called NAME to DATEI (replaced whole, never half written).\n"
     "import adds the notebook in DATEI with new identifiers. When a notebook of that name\n"
     "exists, nothing changes and the exit status is 1 unless --als gives a free name.\n\n"
     "Exit status 1 when the notebook does not exist, the name is taken or the file is no\n"
     "notebook, 3 when the stored notebooks cannot be read, 4 when the store refused the\n"
     "notebooks or korvellapp has the data open.\n",
     notizbuch});

}  // namespace

}  // namespace korvella::cli
