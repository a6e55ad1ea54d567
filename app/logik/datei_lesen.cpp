#include "logik/datei_lesen.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include <gio/gio.h>

namespace korvella {

namespace {

constexpr std::size_t kStueck = 64 * 1024;

class Deskriptor {
 public:
  explicit Deskriptor(int fd) : fd_(fd) {}
  ~Deskriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Deskriptor(const Deskriptor&) = delete;
  Deskriptor& operator=(const Deskriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

DateiGelesen nichtLesbar(int fehler) {
  DateiGelesen g;
  g.grund = g_strerror(fehler);
  return g;
}

DateiGelesen zuGross() {
  DateiGelesen g;
  g.art = DateiGelesen::Art::zuGross;
  return g;
}

}  // namespace

DateiGelesen dateiBegrenztLesen(const std::filesystem::path& pfad, std::size_t maxBytes) {
  // Non-blocking only for the open: a FIFO nobody writes to must not hang it.
  Deskriptor fd(::open(pfad.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.get() < 0) return nichtLesbar(errno);
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) < 0) return nichtLesbar(errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return nichtLesbar(errno);
  if (S_ISDIR(st.st_mode)) return nichtLesbar(EISDIR);

  std::string text;
  if (S_ISREG(st.st_mode) && st.st_size > 0) {
    // A regular file that says it is too large is refused unread; one that says less may still
    // grow, so the count below decides.
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return zuGross();
    text.reserve(static_cast<std::size_t>(st.st_size) + 1);
  }
  std::size_t gelesen = 0;
  while (true) {
    // One byte past the limit is enough to know.
    const std::size_t platz = std::min(kStueck, maxBytes + 1 - gelesen);
    if (text.capacity() < gelesen + platz)
      text.reserve(std::min(std::max(text.capacity() * 2, gelesen + platz), maxBytes + 1));
    text.resize(gelesen + platz);
    const ssize_t n = ::read(fd.get(), text.data() + gelesen, platz);
    if (n < 0) {
      if (errno == EINTR) continue;
      return nichtLesbar(errno);
    }
    gelesen += static_cast<std::size_t>(n);
    text.resize(gelesen);
    if (gelesen > maxBytes) return zuGross();
    if (n == 0) break;
  }
  DateiGelesen g;
  g.art = DateiGelesen::Art::ok;
  g.text = std::move(text);
  return g;
}

DateiGelesen zeileBegrenztLesen(int fd, std::size_t maxBytes) {
  std::string text;
  std::size_t gelesen = 0;
  while (true) {
    const std::size_t platz = std::min<std::size_t>(4096, maxBytes + 1 - gelesen);
    text.resize(gelesen + platz);
    const ssize_t n = ::read(fd, text.data() + gelesen, platz);
    if (n < 0) {
      if (errno == EINTR) continue;
      return nichtLesbar(errno);
    }
    const std::size_t vorher = gelesen;
    gelesen += static_cast<std::size_t>(n);
    text.resize(gelesen);
    const std::size_t ende = text.find('\n', vorher);
    if (ende != std::string::npos) {
      text.resize(ende);
      break;
    }
    if (gelesen > maxBytes) return zuGross();
    if (n == 0) break;
  }
  if (text.size() > maxBytes) return zuGross();
  DateiGelesen g;
  g.art = DateiGelesen::Art::ok;
  g.text = std::move(text);
  return g;
}

namespace {
std::size_t& imHintergrund() {
  static std::size_t anzahl = 0;
  return anzahl;
}
}  // namespace

std::size_t dateienImHintergrund() { return imHintergrund(); }

Aufgabe<DateiGelesen> dateiBegrenztLaden(std::filesystem::path pfad, std::size_t maxBytes) {
  struct Auftrag {
    std::filesystem::path pfad;
    std::size_t maxBytes;
    DateiGelesen ergebnis;
  };
  ++imHintergrund();
  GioErgebnis r = co_await gioAsync([&](GAsyncReadyCallback cb, gpointer ud) {
    GTask* task = g_task_new(nullptr, nullptr, cb, ud);
    g_task_set_task_data(task, new Auftrag{pfad, maxBytes, {}},
                         [](gpointer a) { delete static_cast<Auftrag*>(a); });
    g_task_run_in_thread(task, [](GTask* t, gpointer, gpointer daten, GCancellable*) {
      auto* a = static_cast<Auftrag*>(daten);
      a->ergebnis = dateiBegrenztLesen(a->pfad, a->maxBytes);
      g_task_return_boolean(t, TRUE);
    });
    g_object_unref(task);
  });
  --imHintergrund();
  GTask* task = G_TASK(r.ergebnis());
  g_task_propagate_boolean(task, nullptr);
  co_return std::move(static_cast<Auftrag*>(g_task_get_task_data(task))->ergebnis);
}

std::string groessenText(std::size_t bytes) {
  struct Einheit {
    std::size_t faktor;
    const char* name;
  };
  static constexpr Einheit kEinheiten[] = {
      {std::size_t{1} << 30, "GiB"}, {std::size_t{1} << 20, "MiB"}, {std::size_t{1} << 10, "KiB"}};
  for (const Einheit& e : kEinheiten) {
    // Whole units only, so the text names the limit exactly.
    if (bytes >= e.faktor && bytes % e.faktor == 0) return std::to_string(bytes / e.faktor) + " " + e.name;
  }
  return std::to_string(bytes) + " Bytes";
}

}  // namespace korvella
