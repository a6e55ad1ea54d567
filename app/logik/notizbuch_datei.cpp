/*
 * Converts a notebook to JSON text and back, reads and writes that text as a file, and makes
 * copies for import. Reading goes from the size-limited file to text, then through UTF-8 check,
 * parser and model. The failures handled along the way are thrown as NotizbuchDateiFehler with a
 * message.
 */
#include "logik/notizbuch_datei.hpp"

#include <glib.h>

#include <cstring>

#include "logik/datei_lesen.hpp"
#include "logik/standard_daten.hpp"
#include "models/json_parsen.hpp"

namespace korvella {

namespace {

// Far beyond any notebook (object, list, note); keeps the recursive parser off deep input.
constexpr int kHoechsteTiefe = 32;

// The JSON library starts its messages with an identifier: "[json.exception.type_error.302] type
// must be string" becomes "type must be string". Other messages pass unchanged.
std::string ohneKennung(const char* meldung) {
  std::string m(meldung);
  if (!m.empty() && m.front() == '[') {
    if (auto ende = m.find("] "); ende != std::string::npos) m.erase(0, ende + 2);
  }
  return m;
}


}  // namespace

std::string notizbuchAlsJsonText(const Notizbuch& buch) {
  try {
    // dump throws on strings that are not valid UTF-8, which is where the message below comes
    // from.
    return buch.toJson().dump();
  } catch (const nlohmann::json::exception&) {
    throw NotizbuchDateiFehler("the notebook holds text that is not UTF-8");
  }
}

Notizbuch notizbuchAusJsonText(std::string_view text) {
  if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr))
    throw NotizbuchDateiFehler("the file is not UTF-8 text");
  Json j;
  try {
    j = jsonParsen(text, kHoechsteTiefe);
  } catch (const JsonLeseFehler& e) {
    // Excessive depth gets its own wording; other parse errors pass on the parser's message.
    if (e.zuTief()) throw NotizbuchDateiFehler("the file is nested too deeply to be a notebook");
    throw NotizbuchDateiFehler(e.what());
  }
  // Valid JSON such as a list or a bare number parses without error, so it has to be turned away
  // here.
  if (!j.is_object()) throw NotizbuchDateiFehler("the file holds no notebook (no JSON object)");
  try {
    return Notizbuch::fromJson(j);
  } catch (const std::exception& e) {
    throw NotizbuchDateiFehler(ohneKennung(e.what()));
  }
}

// Each note gets a new id, so importing the same file twice gives no two notes the same one. Text,
// creation time and the istVerteilt mark are kept.
std::vector<Notiz> notizenImportKopie(const Notizbuch& datei) {
  std::vector<Notiz> notizen;
  for (const auto& n : datei.notizen)
    notizen.push_back({neueUuid(), n.text, n.erstelltAm, n.istVerteilt});
  return notizen;
}

// The id, name and times of `datei` are not carried over. jetzt() is called once, so both times
// are equal.
Notizbuch notizbuchImportKopie(const Notizbuch& datei, const std::string& name) {
  Notizbuch neu;
  neu.id = neueUuid();
  neu.name = name;
  neu.erstelltAm = jetzt();
  neu.geaendertAm = neu.erstelltAm;
  neu.notizen = notizenImportKopie(datei);
  return neu;
}

void notizbuchDateiSchreiben(const std::filesystem::path& ziel, std::string_view text) {
  GError* fehler = nullptr;
  // CONSISTENT: a temporary file in the same folder, flushed, then renamed over the target.
  if (!g_file_set_contents_full(ziel.c_str(), text.data(), static_cast<gssize>(text.size()),
                                G_FILE_SET_CONTENTS_CONSISTENT, 0666, &fehler)) {
    // The message is copied before g_clear_error frees it.
    std::string m = fehler ? fehler->message : "unknown error";
    g_clear_error(&fehler);
    throw NotizbuchDateiFehler(m);
  }
}

std::string notizbuchDateiLesen(const std::filesystem::path& datei) {
  DateiGelesen gelesen = dateiBegrenztLesen(datei, kMaxNotizbuchBytes);
  // Checked before ok(), so an oversized file is reported with the limit and not as a general read
  // failure.
  if (gelesen.zuGross())
    throw NotizbuchDateiFehler("the file is too large to be a notebook (at most " +
                                   groessenText(kMaxNotizbuchBytes) + ")",
                               kMaxNotizbuchBytes);
  if (!gelesen.ok()) throw NotizbuchDateiFehler("cannot read " + datei.string() + ": " + gelesen.grund);
  // A member is not moved implicitly on return; without std::move the whole text would be copied.
  return std::move(gelesen.text);
}

}  // namespace korvella
