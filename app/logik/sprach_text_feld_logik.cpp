#include "logik/sprach_text_feld_logik.hpp"

#include <algorithm>
#include <array>

#include <glib.h>

#include "logik/artikel_eingabe.hpp"

namespace korvella {

namespace {

constexpr std::array<std::string_view, 12> kBefehlswoerter = {
    "ok",
    "okay",
    "okey",
    "fertig",
    "speichern",
    "absenden",
    "hinzuf\u00FCgen",
    "hinzufuegen",
    "l\u00F6schen",
    "loeschen",
    "zur\u00FCck",
    "zurueck",
};

bool istLoeschen(const std::string& befehl) {
  return befehl == "l\u00F6schen" || befehl == "loeschen";
}

bool istZurueck(const std::string& befehl) {
  return befehl == "zur\u00FCck" || befehl == "zurueck";
}

std::string ohneFuehrendeLeerzeichen(const std::string& s) {
  const auto anfang = s.find_first_not_of(' ');
  return anfang == std::string::npos ? std::string() : s.substr(anfang);
}

}  // namespace

SprachTextFeldLogik::SprachTextFeldLogik(TextZugriff& text, BefehlCallback onBefehl, Zeiten zeiten)
    : text_(text), onBefehl_(std::move(onBefehl)), zeiten_(zeiten) {}

SprachTextFeldLogik::~SprachTextFeldLogik() {
  stoppeTimer(befehlTimer_);
  stoppeTimer(sperrTimer_);
}

std::optional<std::string> SprachTextFeldLogik::befehlswort(std::string_view wort) {
  std::string s = eingabe::kleingeschrieben(wort);
  std::erase_if(s, [](char c) { return c == '.' || c == '!' || c == '?'; });
  if (g_utf8_strlen(s.c_str(), static_cast<gssize>(s.size())) <= 1) return std::nullopt;
  if (std::find(kBefehlswoerter.begin(), kBefehlswoerter.end(), s) == kBefehlswoerter.end()) {
    return std::nullopt;
  }
  return s;
}

void SprachTextFeldLogik::_onTextChanged() {
  if (befehlAusstehend_) return;
  const std::string t = text_.text();
  const auto leerzeichen = t.rfind(' ');
  const std::size_t anfang = leerzeichen == std::string::npos ? 0 : leerzeichen + 1;
  std::string wort = t.substr(anfang);
  std::optional<std::string> befehl = befehlswort(wort);
  if (!befehl) return;
  befehlAusstehend_ = true;
  gesehen_ = Gesehen{std::move(*befehl), std::move(wort), anfang};
  befehlTimer_ = starteTimer(zeiten_.befehl, [](gpointer daten) -> gboolean {
    auto* self = static_cast<SprachTextFeldLogik*>(daten);
    g_source_unref(self->befehlTimer_);
    self->befehlTimer_ = nullptr;
    // May end in the page's callback, which may remove the field: nothing after this.
    self->_processCommand(self->gesehen_);
    return G_SOURCE_REMOVE;
  });
}

// Works on the text as it is now, not as it was when the command word appeared: what was
// typed in between stays, only the command word (for "löschen": everything up to it) goes.
// When the word no longer stands on its own (typing went on into "okra") it is no command.
void SprachTextFeldLogik::_processCommand(const Gesehen& gesehen) {
  const Gesehen g = gesehen;
  const std::string t = text_.text();
  auto alleinstehend = [&](std::size_t p) {
    const std::size_t ende = p + g.wort.size();
    return ende <= t.size() && t.compare(p, g.wort.size(), g.wort) == 0 &&
           (p == 0 || t[p - 1] == ' ') && (ende == t.size() || t[ende] == ' ');
  };
  std::size_t pos = std::string::npos;
  if (alleinstehend(g.position)) {
    pos = g.position;
  } else {
    for (std::size_t p = t.rfind(g.wort); p != std::string::npos;
         p = p == 0 ? std::string::npos : t.rfind(g.wort, p - 1)) {
      if (alleinstehend(p)) {
        pos = p;
        break;
      }
    }
  }

  std::optional<std::string> melden;
  if (pos != std::string::npos) {
    std::string vor = t.substr(0, pos);
    const std::string nach = t.substr(pos + g.wort.size());
    std::string neu;
    if (istLoeschen(g.befehl)) {
      neu = ohneFuehrendeLeerzeichen(nach);
    } else {
      if (!vor.empty() && vor.back() == ' ') vor.pop_back();
      neu = vor.empty() ? ohneFuehrendeLeerzeichen(nach) : vor + nach;
      melden = istZurueck(g.befehl) ? kBefehlZurueck : kBefehlHinzufuegen;
    }
    text_.setText(neu);
    text_.cursorAnsEnde();
  }
  _resetCommandState();
  if (melden && onBefehl_) {
    const BefehlCallback rueckruf = onBefehl_;
    rueckruf(*melden);
  }
}

void SprachTextFeldLogik::_resetCommandState() {
  stoppeTimer(sperrTimer_);
  sperrTimer_ = starteTimer(zeiten_.sperre, [](gpointer daten) -> gboolean {
    auto* self = static_cast<SprachTextFeldLogik*>(daten);
    g_source_unref(self->sperrTimer_);
    self->sperrTimer_ = nullptr;
    self->befehlAusstehend_ = false;
    return G_SOURCE_REMOVE;
  });
}

GSource* SprachTextFeldLogik::starteTimer(std::chrono::milliseconds dauer, int (*rueckruf)(void*)) {
  GSource* quelle = g_timeout_source_new(static_cast<guint>(std::max<long long>(0, dauer.count())));
  g_source_set_callback(quelle, rueckruf, this, nullptr);
  GMainContext* kontext = g_main_context_ref_thread_default();
  g_source_attach(quelle, kontext);
  g_main_context_unref(kontext);
  return quelle;
}

void SprachTextFeldLogik::stoppeTimer(GSource*& quelle) {
  if (!quelle) return;
  g_source_destroy(quelle);
  g_source_unref(quelle);
  quelle = nullptr;
}

}  // namespace korvella
