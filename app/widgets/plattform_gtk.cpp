/*
 * Connects the platform interface to GTK, the session bus and the engine's plugins. File dialogs
 * are coroutines: each hands a callback to the chooser plugin, suspends unless the answer is
 * already there, and returns a path or nothing. The wake lock first asks the GTK application and
 * turns to the screen saver's D-Bus service only when that yields no cookie; its state is shared
 * with the pending reply. Addresses must pass the engine's check before the launcher plugin sees
 * them, and the update check runs through a function set from outside.
 */
#include "widgets/plattform_gtk.hpp"

#include <coroutine>

#include <gtk/gtk.h>

#include "korvella_engine/einstieg.h"

namespace korvella {

namespace {

using engine::DateiAuswahl;

// co_await of a plugin call that answers through a callback, now or later.
struct DateiWarter {
  // Held by both the awaiter and the callback, so the callback can still write its answer if the
  // awaiter is gone.
  struct Geteilt {
    // The outer optional says whether an answer came, the inner one whether it holds a path; a
    // cancelled dialog is therefore an answer without a path.
    std::optional<std::optional<std::string>> antwort;
    std::coroutine_handle<> fortsetzung;
    bool wartet = false;
  };
  std::function<void(DateiAuswahl::Antwort)> start;
  std::shared_ptr<Geteilt> g = std::make_shared<Geteilt>();

  bool await_ready() const noexcept { return false; }
  bool await_suspend(std::coroutine_handle<> h) {
    g->fortsetzung = h;
    // An answer given inside start() finds `wartet` still false and is only stored; resuming there
    // would re-enter a coroutine that has not finished suspending. A later answer finds it true
    // and resumes.
    start([g = g](std::optional<std::string> pfad) {
      g->antwort = std::move(pfad);
      if (g->wartet) g->fortsetzung.resume();
    });
    // Returning false continues the coroutine at once, with the answer already stored.
    if (g->antwort) return false;
    g->wartet = true;
    return true;
  }
  std::optional<std::filesystem::path> await_resume() {
    if (!*g->antwort) return std::nullopt;
    return std::filesystem::path(**g->antwort);
  }
};

}  // namespace

// One request to keep the screen on: the application's inhibit cookie, or the screen saver's.
// Shared with the D-Bus answer, which may arrive after the platform or the request is gone.
struct PlattformGtk::Wachhalten {
  bool gewuenscht = false;
  // Zero means that no cookie is held, here and for the screen saver's.
  guint anwendung = 0;
  guint32 bildschirmschoner = 0;
  bool bildschirmschonerFragt = false;
};

namespace {

constexpr const char* kSchonerName = "org.freedesktop.ScreenSaver";
constexpr const char* kSchonerPfad = "/org/freedesktop/ScreenSaver";

void schonerFreigeben(guint32 cookie) {
  g_autoptr(GDBusConnection) bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (bus == nullptr) return;
  // Nobody waits for the reply, so a failed release goes unnoticed.
  g_dbus_connection_call(bus, kSchonerName, kSchonerPfad, kSchonerName, "UnInhibit",
                         g_variant_new("(u)", cookie), nullptr, G_DBUS_CALL_FLAGS_NONE, -1,
                         nullptr, nullptr, nullptr);
}

}  // namespace

PlattformGtk::PlattformGtk(const PraeferenzSpeicher& speicher)
    : speicher_(speicher), wach_(std::make_shared<Wachhalten>()) {}

// If an Inhibit call is still on its way, its reply finds the request withdrawn and gives the
// cookie back.
PlattformGtk::~PlattformGtk() { setWakelock(false); }

void PlattformGtk::setWakelock(bool an) {
  auto w = wach_;
  // Repeated calls with the same value take no second cookie.
  if (w->gewuenscht == an) return;
  w->gewuenscht = an;
  GApplication* app = g_application_get_default();
  if (!an) {
    if (w->anwendung != 0 && GTK_IS_APPLICATION(app))
      gtk_application_uninhibit(GTK_APPLICATION(app), w->anwendung);
    w->anwendung = 0;
    if (w->bildschirmschoner != 0) schonerFreigeben(w->bildschirmschoner);
    w->bildschirmschoner = 0;
    return;
  }
  if (GTK_IS_APPLICATION(app)) {
    w->anwendung = gtk_application_inhibit(GTK_APPLICATION(app), korvella_engine_get_fenster(),
                                           GTK_APPLICATION_INHIBIT_IDLE, "Einkaufsliste offen");
  }
  // After a quick on, off, on the first question may still be open; its reply then serves the new
  // request, so no second cookie is asked for.
  if (w->anwendung != 0 || w->bildschirmschonerFragt) return;
  // Without a session manager GTK cannot inhibit (it answers 0); desktops such as KDE and
  // Xfce still offer the screen saver's own service.
  g_autoptr(GDBusConnection) bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (bus == nullptr) return;
  w->bildschirmschonerFragt = true;
  // The heap copy keeps the state alive until the reply, whose callback takes it over and deletes
  // it, on failure too.
  auto* halter = new std::shared_ptr<Wachhalten>(w);
  g_dbus_connection_call(
      bus, kSchonerName, kSchonerPfad, kSchonerName, "Inhibit",
      g_variant_new("(ss)", "korvella", "Einkaufsliste offen"), G_VARIANT_TYPE("(u)"),
      G_DBUS_CALL_FLAGS_NONE, -1, nullptr,
      [](GObject* quelle, GAsyncResult* ergebnis, gpointer daten) {
        std::unique_ptr<std::shared_ptr<Wachhalten>> geteilt(
            static_cast<std::shared_ptr<Wachhalten>*>(daten));
        Wachhalten& zustand = **geteilt;
        zustand.bildschirmschonerFragt = false;
        g_autoptr(GVariant) antwort =
            g_dbus_connection_call_finish(G_DBUS_CONNECTION(quelle), ergebnis, nullptr);
        if (antwort == nullptr) return;
        guint32 cookie = 0;
        g_variant_get(antwort, "(u)", &cookie);
        // Switched off again while the question was on its way.
        if (!zustand.gewuenscht) {
          schonerFreigeben(cookie);
          return;
        }
        zustand.bildschirmschoner = cookie;
      },
      halter);
}

namespace {

// One slot for the whole process, built on first use, so it can be set before any platform object
// exists.
std::function<void(const PraeferenzSpeicher&)>& updatePruefung() {
  static std::function<void(const PraeferenzSpeicher&)> pruefung;
  return pruefung;
}

}  // namespace

void PlattformGtk::setUpdatePruefung(std::function<void(const PraeferenzSpeicher&)> pruefung) {
  updatePruefung() = std::move(pruefung);
}

void PlattformGtk::updatePruefungStarten() {
  if (updatePruefung()) updatePruefung()(speicher_);
}

Aufgabe<std::optional<std::filesystem::path>> PlattformGtk::dateiSpeichern(
    std::string titel, std::string vorschlag, engine::DateiFilter filter) {
  auto auswahl = engine::plugin<DateiAuswahl>();
  if (!auswahl) co_return std::nullopt;
  // A named awaiter: GCC 12 destroys a temporary one in co_await twice.
  DateiWarter warter{[&](DateiAuswahl::Antwort antwort) {
    auswahl->speichern(korvella_engine_get_fenster(), titel, vorschlag, filter, std::move(antwort));
  }};
  auto pfad = co_await warter;
  co_return pfad;
}

Aufgabe<std::optional<std::filesystem::path>> PlattformGtk::dateiOeffnen(
    std::string titel, std::vector<engine::DateiFilter> filter) {
  auto auswahl = engine::plugin<DateiAuswahl>();
  if (!auswahl) co_return std::nullopt;
  DateiWarter warter{[&](DateiAuswahl::Antwort antwort) {
    auswahl->oeffnen(korvella_engine_get_fenster(), titel, filter, std::move(antwort));
  }};
  auto pfad = co_await warter;
  co_return pfad;
}

Aufgabe<std::optional<std::filesystem::path>> PlattformGtk::bildAuswaehlen(std::string titel) {
  return dateiOeffnen(std::move(titel), {engine::DateiFilter::bilder()});
}

bool PlattformGtk::kannUrlStarten(const std::string& adresse) {
  auto starter = engine::plugin<engine::UrlStarter>();
  // The order matters: without a launcher nothing is dereferenced, and a refused address never
  // reaches it.
  return starter && engine::adresseErlaubt(adresse) && starter->kannStarten(adresse);
}

bool PlattformGtk::urlStarten(const std::string& adresse) {
  auto starter = engine::plugin<engine::UrlStarter>();
  return starter && engine::adresseErlaubt(adresse) &&
         starter->starten(korvella_engine_get_fenster(), adresse);
}

}  // namespace korvella
