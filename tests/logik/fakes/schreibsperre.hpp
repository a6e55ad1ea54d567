/*
 * Opens a second SQLite connection to a database file and holds a write transaction on it, ended
 * by commit and close on release or destruction.
 */
#pragma once

#include <filesystem>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace korvella::test {

// Another process's connection holding the store's write lock until freigeben().
class Schreibsperre {
 public:
  explicit Schreibsperre(const std::filesystem::path& datei) {
    EXPECT_EQ(sqlite3_open(datei.c_str(), &db_), SQLITE_OK);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first statement.
    EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  ~Schreibsperre() { freigeben(); }
  Schreibsperre(const Schreibsperre&) = delete;
  Schreibsperre& operator=(const Schreibsperre&) = delete;
  void freigeben() {
    // Lets the destructor run after an early release.
    if (!db_) return;
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace korvella::test
