#pragma once

// Another program on the store: a process of its own (Python's sqlite3 module), so nothing of
// this process's SQLite is shared with it, and its connection closes as a real program's does
// when it ends.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace korvella::test {

namespace fremd {

// Starts /usr/bin/python3 with `skript` and `argumente`; `an` and `von` become its standard
// input and output.
inline pid_t starten(const char* skript, const std::vector<std::string>& argumente, int& an,
                     int& von) {
  int zuIhm[2];
  int vonIhm[2];
  if (pipe2(zuIhm, O_CLOEXEC) != 0) return -1;
  if (pipe2(vonIhm, O_CLOEXEC) != 0) {
    close(zuIhm[0]);
    close(zuIhm[1]);
    return -1;
  }
  std::vector<const char*> argv{"python3", "-c", skript};
  for (const auto& a : argumente) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(zuIhm[0], 0);
    dup2(vonIhm[1], 1);
    execv("/usr/bin/python3", const_cast<char* const*>(argv.data()));
    _exit(127);
  }
  close(zuIhm[0]);
  close(vonIhm[1]);
  an = zuIhm[1];
  von = vonIhm[0];
  return pid;
}

inline bool beenden(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace fremd

// Another program holding the store's write lock (BEGIN EXCLUSIVE) until freigeben(), which
// commits and ends that program.
class FremdeSchreibsperre {
 public:
  explicit FremdeSchreibsperre(const std::filesystem::path& datei) {
    pid_ = fremd::starten(
        "import sqlite3, sys\n"
        "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
        "c.execute('BEGIN EXCLUSIVE')\n"
        "sys.stdout.write('x')\n"
        "sys.stdout.flush()\n"
        "sys.stdin.read()\n"
        "c.execute('COMMIT')\n"
        "c.close()\n",
        {datei.string()}, an_, von_);
    char c = 0;
    EXPECT_EQ(pid_ > 0 ? read(von_, &c, 1) : -1, 1) << "the other program took no lock";
  }
  ~FremdeSchreibsperre() { freigeben(); }
  FremdeSchreibsperre(const FremdeSchreibsperre&) = delete;
  FremdeSchreibsperre& operator=(const FremdeSchreibsperre&) = delete;

  void freigeben() {
    if (pid_ <= 0) return;
    close(an_);
    EXPECT_TRUE(fremd::beenden(pid_)) << "the other program failed to let go";
    close(von_);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int an_ = -1;
  int von_ = -1;
};

// The text stored under `key` as another program reads it from the store's files; none when
// the key is missing.
inline std::optional<std::string> vonAussenGelesen(const std::filesystem::path& datei,
                                                   const std::string& key) {
  int an = -1;
  int von = -1;
  const pid_t pid = fremd::starten(
      "import sqlite3, sys\n"
      "c = sqlite3.connect(sys.argv[1])\n"
      "r = c.execute('SELECT wert FROM praeferenzen WHERE schluessel = ?', (sys.argv[2],))"
      ".fetchone()\n"
      "sys.stdout.write('-' if r is None else '=' + r[0])\n",
      {datei.string(), key}, an, von);
  if (pid <= 0) {
    ADD_FAILURE() << "cannot start python3";
    return std::nullopt;
  }
  close(an);
  std::string ausgabe;
  char puffer[4096];
  ssize_t n;
  while ((n = read(von, puffer, sizeof puffer)) > 0) ausgabe.append(puffer, static_cast<size_t>(n));
  close(von);
  EXPECT_TRUE(fremd::beenden(pid)) << "the other program could not read the store";
  if (ausgabe.empty() || ausgabe[0] != '=') return std::nullopt;
  return ausgabe.substr(1);
}

}  // namespace korvella::test
