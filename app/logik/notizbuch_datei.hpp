#pragma once

// The notebook exchange file: one notebook as compact JSON.

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "models/notizbuch.hpp"

namespace korvella {

// A file that is no notebook; what() says why in plain words.
class NotizbuchDateiFehler : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  NotizbuchDateiFehler(const std::string& was, std::size_t zuGrossGrenze)
      : std::runtime_error(was), zuGrossGrenze_(zuGrossGrenze) {}
  // For a file past the size limit: that limit in bytes; 0 otherwise.
  std::size_t zuGrossGrenze() const { return zuGrossGrenze_; }

 private:
  std::size_t zuGrossGrenze_ = 0;
};

// Notebook files are read with this byte limit.
inline constexpr std::size_t kMaxNotizbuchBytes = std::size_t{32} << 20;

// Notizbuch.toJsonString(): the JSON form, compact. Throws NotizbuchDateiFehler when a text in
// it is not UTF-8.
std::string notizbuchAlsJsonText(const Notizbuch& buch);
// Notizbuch.fromJsonString(): UTF-8, at most a sane nesting depth, one JSON object in the
// notebook's form. Throws NotizbuchDateiFehler.
Notizbuch notizbuchAusJsonText(std::string_view text);

// An imported notebook as it joins the list: new identifiers for it and every note, the present
// time as its dates; note texts, creation times and marks as in the file.
Notizbuch notizbuchImportKopie(const Notizbuch& datei, const std::string& name);
// Copies of the file's notes with new identifiers, for appending to an existing notebook.
std::vector<Notiz> notizenImportKopie(const Notizbuch& datei);

// Writes `text` to a temporary file beside `ziel`, flushed, and renames it over the target, so
// an existing file is either kept whole or replaced whole. Throws NotizbuchDateiFehler.
void notizbuchDateiSchreiben(const std::filesystem::path& ziel, std::string_view text);
// Reads a notebook file of at most kMaxNotizbuchBytes, counting what is read (a device or pipe
// stops at the limit). Throws NotizbuchDateiFehler.
std::string notizbuchDateiLesen(const std::filesystem::path& datei);

}  // namespace korvella
