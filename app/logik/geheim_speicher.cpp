/*
 * Keeps named secrets in the desktop's secret service when one answers, and in a JSON file
 * otherwise. Reading tries the service and then the file; writing to the service drops the file's
 * entry, and a refused write goes to the file instead. Deleting works on both places. Each file
 * access goes through dateiInhalt, which tells an absent file from an unreadable one, so a write
 * stops before replacing content it could not parse.
 */
#include "logik/geheim_speicher.hpp"

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <algorithm>
#include <unistd.h>
#include <vector>

#include <libsecret/secret.h>

#include "logik/datei_lesen.hpp"
#include "models/json_parsen.hpp"

namespace korvella {

namespace {

const SecretSchema* schema() {
  // The null name ends the attribute list; "dienst" is the attribute that every lookup matches.
  static const SecretSchema s = {
      "org.korvella.ApiSchluessel",
      SECRET_SCHEMA_NONE,
      {{"dienst", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return &s;
}

}  // namespace

GeheimSpeicher::Ort GeheimSpeicher::ortAusUmgebung() {
  const char* e = std::getenv("KORVELLA_GEHEIMNISSE");
  // Only the exact value "datei" forces the file; any other value leaves the decision to the bus
  // check.
  if (e && std::string(e) == "datei") return Ort::nurDatei;
  // Without a session bus GDBus would try to launch one; there is no secret service then.
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!bus || !*bus) return Ort::nurDatei;
  return Ort::automatisch;
}

GeheimSpeicher::GeheimSpeicher(std::filesystem::path verzeichnis, Ort ort)
    : verzeichnis_(std::move(verzeichnis)), ort_(ort) {}

bool GeheimSpeicher::dienstVerfuegbar() {
  if (ort_ == Ort::nurDatei) return false;
  // The first probe's answer stays in dienstDa_, so these blocking calls do not run again before
  // each read or write.
  if (!dienstDa_) {
    GError* fehler = nullptr;
    SecretService* dienst = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &fehler);
    bool da = dienst != nullptr && fehler == nullptr;
    if (dienst) {
      // A bus without a secret service answers the first real call with an error.
      GError* f2 = nullptr;
      // An entry that does not exist gives null without an error, so f2 alone decides, not the
      // result.
      gchar* probe = secret_password_lookup_sync(schema(), nullptr, &f2, "dienst", "probe", nullptr);
      if (f2) da = false;
      g_clear_error(&f2);
      secret_password_free(probe);
      g_object_unref(dienst);
    }
    g_clear_error(&fehler);
    dienstDa_ = da;
  }
  return *dienstDa_;
}

std::optional<std::string> GeheimSpeicher::lesen(const std::string& name) {
  if (dienstVerfuegbar()) {
    GError* fehler = nullptr;
    gchar* w = secret_password_lookup_sync(schema(), nullptr, &fehler, "dienst", name.c_str(), nullptr);
    // An error and a missing entry both leave w null, and both fall through to the file.
    g_clear_error(&fehler);
    if (w) {
      std::string s = w;
      secret_password_free(w);
      return s;
    }
  }
  return dateiLesen(name);
}

bool GeheimSpeicher::schreiben(const std::string& name, const std::string& wert) {
  if (dienstVerfuegbar()) {
    GError* fehler = nullptr;
    const std::string label = "korvella: " + name;
    const bool ok = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                               wert.c_str(), nullptr, &fehler, "dienst",
                                               name.c_str(), nullptr);
    g_clear_error(&fehler);
    if (ok) {
      // An entry left in the file would be an older copy, which lesen falls back to whenever the
      // service gives nothing.
      dateiSchreiben(name, std::nullopt);
      return true;
    }
  }
  return dateiSchreiben(name, wert);
}

bool GeheimSpeicher::loeschen(const std::string& name) {
  bool ok = true;
  if (dienstVerfuegbar()) {
    GError* fehler = nullptr;
    secret_password_clear_sync(schema(), nullptr, &fehler, "dienst", name.c_str(), nullptr);
    if (fehler) ok = false;
    g_clear_error(&fehler);
  }
  // The file call stands left of &&, so it runs even when the service reported an error.
  return dateiSchreiben(name, std::nullopt) && ok;
}

std::optional<Json> GeheimSpeicher::dateiInhalt(std::string* fehler) const {
  const DateiGelesen gelesen = dateiBegrenztLesen(dateiPfad(), kMaxDateiBytes);
  if (gelesen.zuGross()) {
    if (fehler)
      *fehler = dateiPfad().string() + " is larger than " + groessenText(kMaxDateiBytes) +
                "; it is not used and not overwritten";
    return std::nullopt;
  }
  if (!gelesen.ok()) {
    std::error_code egal;
    // Only a file known to be absent counts as empty; when the check itself fails, the file is
    // treated as unreadable.
    if (!std::filesystem::exists(dateiPfad(), egal) && !egal) return Json::object();
    if (fehler) *fehler = "cannot read " + dateiPfad().string() + ": " + gelesen.grund;
    return std::nullopt;
  }
  if (gelesen.text.empty()) return Json::object();
  auto j = jsonParsenOderNichts(gelesen.text);
  if (!j || !j->is_object()) {
    if (fehler) *fehler = dateiPfad().string() + " holds no keys korvella can read; it is not overwritten";
    return std::nullopt;
  }
  return j;
}

// An absent or empty file is no error here, since dateiInhalt gives an empty object for both.
std::optional<std::string> GeheimSpeicher::dateiFehler() const {
  std::string fehler;
  if (dateiInhalt(&fehler)) return std::nullopt;
  return fehler;
}

std::optional<std::string> GeheimSpeicher::dateiLesen(const std::string& name) const {
  const auto j = dateiInhalt();
  if (!j) return std::nullopt;
  auto it = j->find(name);
  if (it == j->end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

bool GeheimSpeicher::dateiSchreiben(const std::string& name,
                                    const std::optional<std::string>& wert) const {
  // Never overwrite a file we cannot read.
  auto alt = dateiInhalt();
  if (!alt) return false;
  Json j = std::move(*alt);
  // Removing a name that is not stored succeeds without touching the disk, so no file is created
  // for it.
  if (!wert && !j.contains(name)) return true;
  if (wert) j[name] = *wert;
  else j.erase(name);

  // Written to a private temporary file first, then renamed over the old one.
  const auto ziel = dateiPfad();
  // Beside the target, so the rename stays within one file system and swaps the file in one step.
  const auto tmp = ziel.string() + ".neu";
  // The mode counts only when open creates the file; a leftover one keeps its old mode, hence the
  // fchmod.
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::fchmod(fd, 0600);
  const std::string text = j.dump();
  bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  // Synced before the rename, so the new name does not point to unwritten content. Both calls
  // stand left of &&, so the descriptor is closed even after a failed write.
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = ::rename(tmp.c_str(), ziel.c_str()) == 0;
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

std::string geheimnisGekuerzt(const std::string& wert) {
  if (wert.empty()) return "";
  // Where each character starts (a UTF-8 continuation byte never does).
  std::vector<size_t> anfaenge;
  for (size_t i = 0; i < wert.size(); ++i)
    if ((static_cast<unsigned char>(wert[i]) & 0xC0) != 0x80) anfaenge.push_back(i);
  const size_t n = anfaenge.size();
  // At most a quarter of the key and never more than four characters: too little to guess
  // the rest, enough to tell two keys apart.
  const size_t gezeigt = std::min<size_t>(4, n / 4);
  // The front takes the odd character: 12 characters show 3, two in front and one behind; 20 show
  // 4, two and two.
  const size_t vorn = (gezeigt + 1) / 2;
  const size_t hinten = gezeigt / 2;
  const std::string anfang = wert.substr(0, vorn < n ? anfaenge[vorn] : wert.size());
  // Without the check for 0 the index would be n, one past the last start.
  const std::string ende = hinten == 0 ? std::string() : wert.substr(anfaenge[n - hinten]);
  return anfang + "\u2026" + ende;
}

// A key under four characters shrinks to the bare ellipsis, so an empty one needs its own text.
std::string geheimnisGekuerztOderKeiner(const std::string& wert) {
  return wert.empty() ? "(none)" : geheimnisGekuerzt(wert);
}

}  // namespace korvella
