#include "logik/foto_speicher.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>

#include <gio/gio.h>
#include <gio/gunixoutputstream.h>

#include "logik/datei_lesen.hpp"
#include "logik/grenz_meldungen.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "utils/zeit.hpp"

namespace korvella {

namespace fs = std::filesystem;

namespace {

struct GFileLoeser {
  void operator()(GFile* f) const { g_object_unref(f); }
};
using Datei = std::unique_ptr<GFile, GFileLoeser>;

Datei gfile(const fs::path& p) { return Datei(g_file_new_for_path(p.c_str())); }

Bytes bytesAus(GBytes* b) {
  return Bytes(b, [](GBytes* x) { g_bytes_unref(x); });
}

// The bytes take over the text instead of copying it: photos and export files are large.
Bytes bytesAus(std::string inhalt) {
  auto* text = new std::string(std::move(inhalt));
  return bytesAus(g_bytes_new_with_free_func(text->data(), text->size(),
                                             [](gpointer t) { delete static_cast<std::string*>(t); }, text));
}

// A name for the temporary file that does not grow with the target's name, so a long target
// name that fits does not fail because of its temporary.
fs::path temporaerNeben(const fs::path& ziel) {
  gchar* zufall = g_uuid_string_random();
  std::string name = std::string(".korvella-") + std::string(zufall).substr(0, 8) + ".tmp";
  g_free(zufall);
  return ziel.parent_path() / name;
}

bool istTemporaereDatei(const std::string& name) {
  return name.size() > 14 && name.rfind(".korvella-", 0) == 0 &&
         name.compare(name.size() - 4, 4, ".tmp") == 0;
}

// Every writer holds a lock on its temporary file until it has renamed it; one whose lock can
// be taken was left by a writer that died (killed mid-export). Only regular files of ours.
void liegengebliebeneEntfernen(const fs::path& ordner) {
  std::error_code ec;
  for (fs::directory_iterator it(ordner.empty() ? fs::path(".") : ordner, ec), ende;
       !ec && it != ende; it.increment(ec)) {
    const fs::path pfad = it->path();
    if (!istTemporaereDatei(pfad.filename().string())) continue;
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat offen {};
    struct stat jetzt {};
    if (::fstat(fd, &offen) == 0 && S_ISREG(offen.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(pfad.c_str(), &jetzt) == 0 && jetzt.st_dev == offen.st_dev &&
        jetzt.st_ino == offen.st_ino)
      ::unlink(pfad.c_str());
    ::close(fd);
  }
}

// A new temporary file beside `ziel`, locked for as long as its descriptor is open; -1 when
// none can be made.
int temporaerAnlegen(const fs::path& ziel, fs::path& temp) {
  for (int versuch = 0; versuch < 100; ++versuch) {
    temp = temporaerNeben(ziel);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return -1;
    }
    // Another export's clean-up may have taken the file between open and lock and removed it.
    struct stat st {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0) return fd;
    ::close(fd);
  }
  return -1;
}

}  // namespace

std::optional<fs::path> standardDokumentenVerzeichnis() {
  try {
    fs::path p = datenVerzeichnis() / "dokumente";
    std::error_code ec;
    fs::create_directories(p, ec);
    if (ec || !fs::is_directory(p, ec)) return std::nullopt;
    return p;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

Aufgabe<std::optional<Bytes>> dateiLaden(fs::path pfad, std::size_t maxBytes) {
  DateiGelesen gelesen = co_await dateiBegrenztLaden(std::move(pfad), maxBytes);
  if (!gelesen.ok()) co_return std::nullopt;
  co_return bytesAus(std::move(gelesen.text));
}

Aufgabe<std::optional<FotoAblehnung>> gewaehltesFotoPruefen(fs::path pfad) {
  DateiGelesen gelesen = co_await dateiBegrenztLaden(std::move(pfad), kMaxFotoBytes);
  if (gelesen.zuGross()) co_return FotoAblehnung{std::nullopt, true};
  if (!gelesen.ok()) co_return std::nullopt;
  const std::optional<BildMasse> masse = bildMasse(gelesen.text);
  if (masse && zuVielePixel(*masse)) co_return FotoAblehnung{masse, false};
  co_return std::nullopt;
}

std::string fotoAblehnungMeldung(const FotoAblehnung& ablehnung,
                                 const std::function<std::string(const std::string&)>& t) {
  if (!ablehnung.masse) return dateiZuGrossMeldung(kMaxFotoBytes, t);
  std::string text = t("foto_zu_gross");
  auto setzen = [&](std::string_view was, const std::string& wert) {
    if (auto stelle = text.find(was); stelle != std::string::npos) text.replace(stelle, was.size(), wert);
  };
  setzen("{breite}", std::to_string(ablehnung.masse->breite));
  setzen("{hoehe}", std::to_string(ablehnung.masse->hoehe));
  setzen("{grenze}", std::to_string(kMaxBildPixel / 1'000'000));
  return text;
}

Aufgabe<bool> dateiErsetzen(fs::path ziel, Bytes inhalt) {
  liegengebliebeneEntfernen(ziel.parent_path());
  fs::path temp;
  const int fd = temporaerAnlegen(ziel, temp);
  if (fd < 0) co_return false;
  GOutputStream* aus = g_unix_output_stream_new(fd, FALSE);
  gsize laenge = 0;
  const void* daten = g_bytes_get_data(inhalt.get(), &laenge);
  GioErgebnis r = co_await gioAsync([&](GAsyncReadyCallback cb, gpointer ud) {
    g_output_stream_write_all_async(aus, daten, laenge, G_PRIORITY_DEFAULT, nullptr, cb, ud);
  });
  GError* fehler = nullptr;
  const bool geschrieben =
      g_output_stream_write_all_finish(aus, r.ergebnis(), nullptr, &fehler) != FALSE;
  g_clear_error(&fehler);
  g_object_unref(aus);
  // Renamed while still locked, so no clean-up takes it for left over in between.
  const bool ok = geschrieben && ::rename(temp.c_str(), ziel.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  ::close(fd);
  co_return ok;
}

Aufgabe<bool> dateiErsetzen(fs::path ziel, std::string inhalt) {
  co_return co_await dateiErsetzen(std::move(ziel), bytesAus(std::move(inhalt)));
}

Aufgabe<std::optional<fs::path>> _fotoSpeichern(fs::path gewaehlt, fs::path dokumente) {
  std::optional<Bytes> bytes = co_await dateiLaden(gewaehlt);
  if (!bytes) co_return std::nullopt;
  long long ms = millisekundenSeit1970(jetzt());
  fs::path ziel;
  // Two photos in one millisecond, or a clock set back, must not overwrite an older photo.
  for (int versuch = 0;; ++versuch, ++ms) {
    if (versuch == 1000) co_return std::nullopt;
    ziel = dokumente / ("foto_" + std::to_string(ms) + ".jpg");
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(ziel, ec))) break;
  }
  if (!co_await dateiErsetzen(ziel, *bytes)) co_return std::nullopt;
  co_return ziel;
}

void _fotoLoeschen(const std::string& pfad, const fs::path& dokumente) {
  if (pfad.empty()) return;
  std::error_code ec;
  const fs::path datei = fs::weakly_canonical(fs::path(pfad), ec);
  if (ec) return;
  const fs::path ordner = fs::weakly_canonical(dokumente, ec);
  if (ec || ordner.empty()) return;
  const fs::path relativ = datei.lexically_relative(ordner);
  if (relativ.empty() || relativ == "." || *relativ.begin() == "..") return;
  if (!fs::is_regular_file(fs::symlink_status(datei, ec))) return;
  fs::remove(datei, ec);
}

std::optional<std::string> standardProduktBildDateiname(std::string_view name) {
  if (name.empty()) return std::nullopt;
  std::string s;
  s.reserve(name.size() + 13);
  bool geaendert = false;
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    const bool unsicher = c == '/' || c == '\\' || u < 0x20 || u == 0x7F;
    s.push_back(unsicher ? '_' : c);
    geaendert = geaendert || unsicher;
  }
  // "a/b" and "a_b" must not share a picture: a changed name carries a short hash of itself.
  if (geaendert) {
    gchar* hash = g_compute_checksum_for_data(
        G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(name.data()), name.size());
    s += "-" + std::string(hash, 8);
    g_free(hash);
  }
  return s + ".jpg";
}

Aufgabe<void> _speichereStandardProduktBild(std::string name, std::string pfad,
                                            fs::path dokumente) {
  const std::optional<std::string> dateiname = standardProduktBildDateiname(name);
  if (!dateiname) co_return;
  const fs::path ordner = dokumente / kStandardProduktBilderOrdner;
  std::error_code ec;
  fs::create_directories(ordner, ec);
  if (ec || !istDateiVorhanden(pfad)) co_return;
  const fs::path ziel = ordner / *dateiname;
  // The name is one path element by construction; check anyway before writing anything.
  if (ziel.parent_path() != ordner || ziel.filename() != *dateiname) co_return;
  std::optional<Bytes> bytes = co_await dateiLaden(pfad);
  if (!bytes) co_return;
  co_await dateiErsetzen(ziel, *bytes);
}

bool istDateiVorhanden(const std::string& pfad) {
  if (pfad.empty()) return false;
  std::error_code ec;
  return fs::is_regular_file(fs::path(pfad), ec);
}

bool istGueltigesBase64(std::string_view text) {
  if (text.size() % 4 != 0) return false;
  size_t fuellung = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '=') {
      ++fuellung;
      continue;
    }
    if (fuellung > 0) return false;  // "=" only at the end
    const bool buchstabe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '+' || c == '/' || c == '-' || c == '_';
    if (!buchstabe) return false;
  }
  return fuellung <= 2;
}

bool _istBase64Bild(const std::optional<std::string>& text) {
  if (!text || text->empty() || !istGueltigesBase64(*text)) return false;
  return text->size() > 100;
}

}  // namespace korvella
