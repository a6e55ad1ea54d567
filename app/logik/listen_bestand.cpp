#include "logik/listen_bestand.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "logik/praeferenz_schluessel.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "logik/standard_daten.hpp"
#include "models/json_fehler.hpp"
#include "models/json_parsen.hpp"

namespace korvella {

namespace fs = std::filesystem;

namespace {

// nlohmann prefixes its messages with "[json.exception.parse_error.101] "; people need the rest.
std::string ohneKennung(const char* meldung) {
  std::string m(meldung);
  if (!m.empty() && m.front() == '[') {
    if (auto ende = m.find("] "); ende != std::string::npos) m.erase(0, ende + 2);
  }
  return m;
}

// The first faulty entry: its number from 1, the field named by the record, and the reason.
struct FehlerhafterEintrag {
  std::size_t nummer = 0;
  std::string feld;
  std::string grund;
};

template <typename T>
std::optional<FehlerhafterEintrag> eintraegeLesen(const Json& werte, std::vector<T>& aus) {
  std::vector<T> liste;
  liste.reserve(werte.size());
  for (size_t i = 0; i < werte.size(); ++i) {
    try {
      liste.push_back(T::fromJson(werte[i]));
    } catch (const std::exception& e) {
      FehlerhafterEintrag f;
      f.nummer = i + 1;
      if (const auto* j = dynamic_cast<const JsonFehler*>(&e)) f.feld = j->key();
      f.grund = "entry " + std::to_string(i + 1) + " of " + std::to_string(werte.size()) + ": " +
                ohneKennung(e.what());
      return f;
    }
  }
  aus = std::move(liste);
  return std::nullopt;
}

// Compact JSON text of a list; none when a text in it cannot be written (not UTF-8).
// Written entry by entry: a JSON tree of a whole long list takes many times the text's memory.
template <typename T>
std::optional<std::string> alsJsonText(const std::vector<T>& liste) {
  try {
    std::string text = "[";
    for (std::size_t i = 0; i < liste.size(); ++i) {
      if (i > 0) text += ',';
      text += liste[i].toJson().dump();
    }
    text += ']';
    return text;
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

std::string zeitstempel() {
  const std::time_t t = std::time(nullptr);
  std::tm lokal{};
  localtime_r(&t, &lokal);
  char puffer[32];
  std::strftime(puffer, sizeof puffer, "%Y%m%d-%H%M%S", &lokal);
  return puffer;
}

// Keys carry identifiers from imported data; only harmless characters go into a file name.
std::string alsDateiname(const std::string& key) {
  std::string n;
  for (char c : key) {
    const bool gut = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '_' || c == '-';
    n += gut ? c : '_';
  }
  return n.substr(0, 120);
}

// Writes a new file and never replaces one: O_EXCL, then fsync of file and folder.
std::string neueDateiSchreiben(const fs::path& datei, const std::string& inhalt, bool& vorhanden) {
  vorhanden = false;
  const int fd = ::open(datei.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    vorhanden = (errno == EEXIST);
    return std::strerror(errno);
  }
  size_t geschrieben = 0;
  while (geschrieben < inhalt.size()) {
    const ssize_t n = ::write(fd, inhalt.data() + geschrieben, inhalt.size() - geschrieben);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    geschrieben += static_cast<size_t>(n);
  }
  const bool ok = geschrieben == inhalt.size() && ::fsync(fd) == 0;
  const std::string grund = ok ? "" : std::strerror(errno ? errno : EIO);
  ::close(fd);
  if (!ok) {
    ::unlink(datei.c_str());
    return grund;
  }
  if (const int dfd = ::open(datei.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return "";
}

}  // namespace

std::string listenBeschreibung(const BeschaedigteListe& liste) {
  switch (liste.art) {
    case ListenArt::supermaerkte:
      return "the list of supermarkets";
    case ListenArt::artikel:
      if (liste.supermarktName.empty())
        return "the article list stored under \"" + textAuszug(liste.key) +
               "\" (no supermarket has its id)";
      return "the article list of supermarket \"" + textAuszug(liste.supermarktName) + "\"";
    case ListenArt::kategorien:
      return "the list of categories";
    case ListenArt::notizbuecher:
      return "the notebooks";
    case ListenArt::standardProdukteBilder:
      return "the pictures of standard products";
  }
  return liste.key;
}

ListenBestand::ListenBestand(PraeferenzSpeicher& speicher, BeiFehler beiFehler)
    : speicher_(speicher), beiFehler_(beiFehler) {}

ListenBestand::~ListenBestand() {
  // The last chance for a write that is still waiting or failed before; nobody listens now.
  wiederholPlaner_ = {};
  speicherStand_.clear();
  geaendert_.clear();
  allesSchreiben();
}

std::string ListenBestand::artikelSchluessel(const std::string& supermarktId) {
  return schluessel::kArtikelPraefix + supermarktId;
}

fs::path ListenBestand::sicherungsVerzeichnis() const {
  return speicher_.datei().parent_path() / "sicherung";
}

// ---- Load ----------------------------------------------------------------------------------

bool ListenBestand::laden(const std::function<void(bool)>& nachArtikeln) {
  ladeStopp_.reset();
  std::optional<BeschaedigteListe> fehler;
  bool vorhanden = false;
  auto anhalten = [&] {
    ladeStopp_ = std::move(fehler);
    return false;
  };

  standardProdukteBilderLaden();

  if (!listeLesen_(ListenArt::supermaerkte, schluessel::kSupermaerkte, supermaerkte_, vorhanden,
                   fehler))
    return anhalten();
  if (!vorhanden) {
    supermaerkte_ = erzeugeStandardSupermaerkte();
    speichernSupermaerkte();
  }

  // Deliberately not checked against the list: a stale choice keeps showing its own list.
  if (auto id = speicher_.getString(schluessel::kAusgewaehlterSupermarkt)) {
    ausgewaehlt_ = *id;
  } else {
    ausgewaehlt_ = supermaerkte_.empty() ? std::string() : supermaerkte_.front().id;
  }

  if (!listeLesen_(ListenArt::artikel, artikelSchluessel(ausgewaehlt_), artikel_, vorhanden,
                   fehler))
    return anhalten();
  if (nachArtikeln) nachArtikeln(vorhanden);

  if (!listeLesen_(ListenArt::kategorien, schluessel::kKategorien, kategorien_, vorhanden, fehler))
    return anhalten();
  // Not saved: until the user changes them, every start builds them afresh.
  if (!vorhanden) kategorien_ = erzeugeStandardKategorien();

  if (!listeLesen_(ListenArt::notizbuecher, schluessel::kNotizbuecher, notizbuecher_, vorhanden,
                   fehler))
    return anhalten();
  if (notizbuecher_.empty()) notizbuecher_.push_back(erzeugeStandardNotizbuch());

  const auto aktuell = speicher_.getString(schluessel::kAktuellesNotizbuchId);
  const bool gibtEs = aktuell && std::any_of(notizbuecher_.begin(), notizbuecher_.end(),
                                             [&](const Notizbuch& b) { return b.id == *aktuell; });
  aktuellesNotizbuch_ = gibtEs ? *aktuell : notizbuecher_.front().id;
  return true;
}

void ListenBestand::standardProdukteBilderLaden() {
  Gelesen g = lesen_(schluessel::kStandardProdukteBilder, true);
  if (!g.vorhanden) return;
  if (g.grund) {
    // The load goes on without them, but the stored pictures must survive the next save.
    merken_(ListenArt::standardProdukteBilder, schluessel::kStandardProdukteBilder,
            std::move(g.text), *g.grund, false);
    return;
  }
  TextMap bilder;
  for (const auto& [name, wert] : g.werte.items())
    // dump() recurses, but never deeper than the parse allowed.
    bilder[name] = wert.is_string() ? wert.get<std::string>() : wert.dump();
  bilder_ = std::move(bilder);
}

GeleseneArtikel ListenBestand::leseArtikel(const std::string& supermarktId) {
  GeleseneArtikel ergebnis;
  bool vorhanden = false;
  listeLesen_(ListenArt::artikel, artikelSchluessel(supermarktId), ergebnis.artikel, vorhanden,
              ergebnis.fehler);
  return ergebnis;
}

ListenBestand::Gelesen ListenBestand::lesen_(const std::string& key, bool objektErwartet) {
  Gelesen g;
  auto text = speicher_.getString(key);
  if (auto wartend = ausstehend_.find(key); wartend != ausstehend_.end()) text = wartend->second;
  if (!text) return g;
  g.vorhanden = true;
  if (auto leer = leerStatt_.find(key); leer != leerStatt_.end()) {
    if (leer->second == *text) {
      g.werte = Json::array();
      return g;
    }
    leerStatt_.erase(leer);
  }
  try {
    g.werte = jsonParsen(*text);
  } catch (const JsonLeseFehler& e) {
    g.grund = std::string("the stored text is ") + e.what();
  }
  if (!g.grund && (objektErwartet ? !g.werte.is_object() : !g.werte.is_array())) {
    g.schaden = BeschaedigteListe::Schaden::falscheForm;
    g.grund = std::string("expected a JSON ") + (objektErwartet ? "object" : "array") + ", found " +
              (g.werte.is_null() ? "null" : g.werte.type_name());
  }
  if (g.grund) {
    g.werte = nullptr;
    g.text = std::move(*text);
  }
  return g;
}

template <typename T>
bool ListenBestand::listeLesen_(ListenArt art, const std::string& key, std::vector<T>& ziel,
                                bool& vorhanden, std::optional<BeschaedigteListe>& fehler) {
  Gelesen g = lesen_(key, false);
  vorhanden = g.vorhanden;
  if (!g.vorhanden) return true;
  if (!g.grund) {
    if (auto f = eintraegeLesen(g.werte, ziel)) {
      g.grund = f->grund;
      g.schaden = BeschaedigteListe::Schaden::eintrag;
      g.eintrag = f->nummer;
      g.eintraege = g.werte.size();
      g.feld = f->feld;
    }
  }
  if (!g.grund) return true;
  if (g.text.empty()) g.text = speicher_.getString(key).value_or("");
  fehler = merken_(art, key, std::move(g.text), *g.grund, true);
  fehler->schaden = g.schaden;
  fehler->eintrag = g.eintrag;
  fehler->eintraege = g.eintraege;
  fehler->feld = g.feld;
  return false;
}

BeschaedigteListe ListenBestand::merken_(ListenArt art, const std::string& key, std::string text,
                                         const std::string& grund, bool wartetAufWahl) {
  Schaden& s = schaeden_[key];
  // The same text seen again keeps its copy; different damaged text needs a copy of its own.
  if (s.text != text) {
    s.text = std::move(text);
    s.sicherung.clear();
  }
  s.wartetAufWahl = s.wartetAufWahl || wartetAufWahl;

  BeschaedigteListe b;
  b.art = art;
  b.key = key;
  // Reasons may quote the damaged text; a message never carries more than an excerpt.
  b.grund = textAuszug(grund, 300);
  b.speicherDatei = speicher_.datei();
  if (art == ListenArt::artikel) {
    const std::string id = key.substr(std::string(schluessel::kArtikelPraefix).size());
    for (const auto& m : supermaerkte_) {
      if (m.id == id) {
        b.supermarktName = m.name;
        break;
      }
    }
  }
  return b;
}

Sicherung ListenBestand::mitLeererListeFortfahren() {
  if (!ladeStopp_) return {{}, "the load did not stop at a damaged list"};
  const std::string key = ladeStopp_->key;
  return mitLeererListeFortfahren(key);
}

Sicherung ListenBestand::mitLeererListeFortfahren(const std::string& key) {
  if (!schaeden_.contains(key)) return {{}, "the list \"" + textAuszug(key) + "\" is not damaged"};
  Sicherung s = sichern_(key);
  if (!s.ok()) return s;
  auto it = schaeden_.find(key);
  if (it != schaeden_.end()) {
    it->second.wartetAufWahl = false;
    leerStatt_[key] = it->second.text;
  }
  // Storing the empty list makes the choice stick; should that write fail, leerStatt_ still
  // lets this run carry on.
  ausstehend_.erase(key);
  schreiben_(key, std::string("[]"));
  return s;
}

Sicherung ListenBestand::sichern_(const std::string& key) {
  auto it = schaeden_.find(key);
  if (it == schaeden_.end()) return {};
  Schaden& s = it->second;
  if (!s.sicherung.empty()) return {s.sicherung, ""};

  const fs::path ordner = sicherungsVerzeichnis();
  std::error_code ec;
  fs::create_directories(ordner, ec);
  if (ec || !fs::is_directory(ordner, ec))
    return {{},
            "cannot create the backup folder " + ordner.string() +
                (ec ? ": " + ec.message() : std::string(": it is not a folder"))};
  ::chmod(ordner.c_str(), 0700);

  const std::string basis = alsDateiname(key) + "-" + zeitstempel();
  for (int n = 1; n < 1000; ++n) {
    const fs::path datei =
        ordner / (basis + (n == 1 ? std::string() : "-" + std::to_string(n)) + ".json");
    bool vorhanden = false;
    const std::string grund = neueDateiSchreiben(datei, s.text, vorhanden);
    if (grund.empty()) {
      s.sicherung = datei;
      return {datei, ""};
    }
    if (!vorhanden) return {{}, "cannot write the backup " + datei.string() + ": " + grund};
  }
  return {{}, "too many backups of \"" + key + "\" in " + ordner.string()};
}

// ---- Replace -------------------------------------------------------------------------------

bool ListenBestand::setSupermaerkte(std::vector<Supermarkt> liste, Warten warten) {
  supermaerkte_ = std::move(liste);
  const bool ok = speichernSupermaerkte(warten);
  // Never chosen, the shown supermarket is the first one: after a new order the next start
  // would show another. What the user saw is kept as the choice.
  const bool nochDa = std::any_of(supermaerkte_.begin(), supermaerkte_.end(),
                                  [this](const Supermarkt& s) { return s.id == ausgewaehlt_; });
  if (nochDa && !speicher_.getString(schluessel::kAusgewaehlterSupermarkt))
    speichern_(schluessel::kAusgewaehlterSupermarkt, ausgewaehlt_, Warten::ja);
  geaendert_.emit(ListenArt::supermaerkte);
  return ok;
}

bool ListenBestand::setKategorien(std::vector<Kategorie> liste, Warten warten) {
  kategorien_ = std::move(liste);
  const bool ok = speichernKategorien(warten);
  geaendert_.emit(ListenArt::kategorien);
  return ok;
}

bool ListenBestand::setArtikel(const std::string& supermarktId, std::vector<KorvellanItem> liste,
                               Warten warten) {
  bool ok = false;
  if (supermarktId == ausgewaehlt_) {
    artikel_ = std::move(liste);
    ok = speichernArtikel(warten);
  } else {
    // All or nothing: a caller that sees the failure changes nothing else (a move keeps the
    // articles where they are), so this text must not land later.
    ok = listeSpeichern_(artikelSchluessel(supermarktId), liste, Warten::ja, false);
  }
  geaendert_.emit(ListenArt::artikel);
  return ok;
}

bool ListenBestand::setNotizbuecher(std::vector<Notizbuch> liste, Warten warten) {
  notizbuecher_ = std::move(liste);
  const bool ok = listeSpeichern_(schluessel::kNotizbuecher, notizbuecher_, warten);
  geaendert_.emit(ListenArt::notizbuecher);
  return ok;
}

bool ListenBestand::setAktuellesNotizbuchId(std::string id, Warten warten) {
  aktuellesNotizbuch_ = id;
  const bool ok = speichern_(schluessel::kAktuellesNotizbuchId, std::move(id), warten);
  geaendert_.emit(ListenArt::notizbuecher);
  return ok;
}

bool ListenBestand::setStandardProdukteBilder(TextMap bilder, Warten warten) {
  bilder_ = std::move(bilder);
  const bool ok = speichernStandardProdukteBilder(warten);
  geaendert_.emit(ListenArt::standardProdukteBilder);
  return ok;
}

std::optional<BeschaedigteListe> ListenBestand::supermarktWaehlen(const std::string& id) {
  // Read first: a damaged list must not become the shown one, and nothing is switched.
  GeleseneArtikel gelesen = leseArtikel(id);
  if (gelesen.fehler) return gelesen.fehler;
  speichern_(schluessel::kAusgewaehlterSupermarkt, id, Warten::ja);
  ausgewaehlt_ = id;
  artikel_ = std::move(gelesen.artikel);
  geaendert_.emit(ListenArt::artikel);
  return std::nullopt;
}

// ---- Save ----------------------------------------------------------------------------------

template <typename T>
bool ListenBestand::listeSpeichern_(const std::string& key, const std::vector<T>& liste,
                                    Warten warten, bool behalten) {
  if (auto text = alsJsonText(liste)) return speichern_(key, std::move(*text), warten, behalten);
  ungespeichert_.insert(key);
  return false;
}

bool ListenBestand::speichernArtikel(Warten warten) {
  return listeSpeichern_(artikelSchluessel(ausgewaehlt_), artikel_, warten);
}

bool ListenBestand::speichernKategorien(Warten warten) {
  return listeSpeichern_(schluessel::kKategorien, kategorien_, warten);
}

bool ListenBestand::speichernSupermaerkte(Warten warten) {
  return listeSpeichern_(schluessel::kSupermaerkte, supermaerkte_, warten);
}

void ListenBestand::speichernNotizen() {
  listeSpeichern_(schluessel::kNotizbuecher, notizbuecher_, Warten::nein);
  if (aktuellesNotizbuch_) speichern_(schluessel::kAktuellesNotizbuchId, *aktuellesNotizbuch_);
}

bool ListenBestand::speichernStandardProdukteBilder(Warten warten) {
  try {
    Json j = Json::object();
    for (const auto& [name, bild] : bilder_) jsonAnhaengen(j, name, bild);
    return speichern_(schluessel::kStandardProdukteBilder, j.dump(), warten);
  } catch (const nlohmann::json::exception&) {
    ungespeichert_.insert(schluessel::kStandardProdukteBilder);
    return false;
  }
}

// Every save ends here: one place decides when the write runs. A save that waits replaces a
// pending one of the same key, so an older text can never land after a newer one.
bool ListenBestand::speichern_(const std::string& key, std::string text, Warten warten,
                               bool behalten) {
  ++schreibStand_;
  text_.emit(key);
  if (!planer_ || warten == Warten::ja) {
    if (!behalten) {
      // Written or not at all; a kept older text stays kept when this one fails.
      const bool ok = aendern_(key, [&] { speicher_.setString(key, text); });
      if (ok) {
        ausstehend_.erase(key);
        if (nachholen_.erase(key)) speicherStand_.emit();
      }
      return ok;
    }
    ausstehend_.erase(key);
    return schreiben_(key, std::move(text));
  }
  ausstehend_[key] = std::move(text);
  if (imPlaner_.insert(key).second) {
    planer_([this, lebt = std::weak_ptr<char>(lebt_), key] {
      if (!lebt.expired()) ausstehendSchreiben_(key);
    });
  }
  return true;
}

void ListenBestand::ausstehendSchreiben_(const std::string& key) {
  imPlaner_.erase(key);
  auto it = ausstehend_.find(key);
  if (it == ausstehend_.end()) return;
  const std::optional<std::string> text = std::move(it->second);
  ausstehend_.erase(it);
  schreiben_(key, text);
}

bool ListenBestand::schreiben_(const std::string& key, const std::optional<std::string>& text,
                               bool behalten) {
  bool speicherFehler = false;
  const bool ok = aendern_(
      key,
      [&] {
        if (text) speicher_.setString(key, *text);
        else speicher_.remove(key);
      },
      &speicherFehler);
  if (ok) {
    if (nachholen_.erase(key)) speicherStand_.emit();
    return true;
  }
  if (speicherFehler && behalten && beiFehler_ == BeiFehler::behalten) {
    // A newer text that arrived meanwhile wins over this one.
    ausstehend_.try_emplace(key, text);
    const bool neu = nachholen_.insert(key).second;
    wiederholungPlanen_();
    if (neu) speicherStand_.emit();
  }
  return false;
}

void ListenBestand::wiederholungPlanen_() {
  if (wiederholungGeplant_ || !wiederholPlaner_ || nachholen_.empty()) return;
  pause_ = pause_.count() == 0 ? kErstePause : std::min(pause_ * 2, kLaengstePause);
  wiederholungGeplant_ = true;
  wiederholPlaner_(pause_, [this, lebt = std::weak_ptr<char>(lebt_)] {
    if (lebt.expired()) return;
    wiederholungGeplant_ = false;
    nachholen();
  });
}

bool ListenBestand::nachholen() {
  const std::set<std::string> keys = nachholen_;
  for (const auto& key : keys) {
    if (auto it = ausstehend_.find(key); it != ausstehend_.end()) {
      const std::optional<std::string> text = std::move(it->second);
      ausstehend_.erase(it);
      // A failed store write keeps the text and plans the next round itself.
      schreiben_(key, text);
    }
    // No text kept (a guarded list is never written): nothing is left to try again.
    if (!ausstehend_.contains(key) && nachholen_.erase(key)) speicherStand_.emit();
  }
  if (!nachholen_.empty()) return false;
  pause_ = std::chrono::milliseconds{0};
  return true;
}

bool ListenBestand::allesSchreiben() {
  // In key order; each key has one newest text, so the order between keys does not matter.
  // Only kept writes: one still waiting for its planner is the planner's to run or drop.
  std::vector<std::string> keys;
  for (const auto& key : nachholen_)
    if (ausstehend_.contains(key)) keys.push_back(key);
  // A busy store is waited for once, not once for every key.
  const auto warteZeit = speicher_.warteZeit();
  for (const auto& key : keys) {
    auto it = ausstehend_.find(key);
    const std::optional<std::string> text = std::move(it->second);
    ausstehend_.erase(it);
    schreiben_(key, text);
    if (nachholen_.contains(key)) speicher_.setWarteZeit(std::chrono::milliseconds{0});
  }
  speicher_.setWarteZeit(warteZeit);
  return nachholen_.empty();
}

std::optional<std::string> ListenBestand::gespeicherterText(const std::string& key) const {
  if (auto it = ausstehend_.find(key); it != ausstehend_.end()) return it->second;
  try {
    return speicher_.getString(key);
  } catch (const SpeicherFehler&) {
    return std::nullopt;
  }
}

bool ListenBestand::entfernen(const std::string& key) {
  ++schreibStand_;
  ausstehend_.erase(key);
  return schreiben_(key, std::nullopt);
}

// A guarded key is never touched; after a change that reached the store the key is clean again.
bool ListenBestand::aendern_(const std::string& key, const std::function<void()>& aenderung,
                            bool* speicherFehler) {
  if (!darfSchreiben_(key)) {
    ungespeichert_.insert(key);
    return false;
  }
  try {
    aenderung();
  } catch (const SpeicherFehler&) {
    ungespeichert_.insert(key);
    if (speicherFehler) *speicherFehler = true;
    return false;
  }
  ungespeichert_.erase(key);
  schaeden_.erase(key);
  leerStatt_.erase(key);
  return true;
}

bool ListenBestand::darfSchreiben_(const std::string& key) {
  auto it = schaeden_.find(key);
  if (it == schaeden_.end()) return true;
  if (it->second.wartetAufWahl) return false;
  return sichern_(key).ok();
}

}  // namespace korvella
