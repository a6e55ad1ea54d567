#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <sigc++/connection.h>

#include "logik/oberflaeche.hpp"
#include "logik/ml_translator.hpp"

namespace korvella {

class AppEinstellungen;
class PraeferenzSpeicher;

// Opens the settings page (the main menu's "einstellungen").
struct EinstellungenAufruf {
  static constexpr std::string_view kSeite = "einstellungen";
  using Ergebnis = void;
};

// What the settings page needs from its screen.
class EinstellungenOberflaeche : public Oberflaeche {
 public:
  // A short message at the bottom of the page.
  virtual void zeigeNachricht(const std::string& text) = 0;
  // Opens a mail address through the desktop's URL launcher; false when nothing can.
  virtual bool urlStarten(const std::string& adresse) = 0;
};

// ---- What the page shows, top to bottom ----

struct SchalterZeile {
  std::string id;  // the setting: "mehrsprachig", "autokorrektur", ...
  std::string titel;
  std::string untertitel;
  bool wert = false;
};

struct AuswahlEintrag {
  std::string text;
  std::string wert;
};

struct AuswahlZeile {
  std::string id;  // "chipsSortierung", "spracheingabeModus", "uebersetzungsModus", ...
  std::string titel;
  std::string wert;  // may be one that no entry has (a hand-edited store): then none is shown
  std::vector<AuswahlEintrag> eintraege;
};

// Explains the translation mode; empty texts for a mode we do not know.
struct InfoBox {
  std::string titel;
  std::string erklaerung;
};

struct MailLink {
  std::string adresse;
  std::string uri;  // mailto:ADRESSE?subject=...
};

struct DienstZeile {
  UebersetzerTyp typ;
  std::string titel;
  std::string untertitel;
  // "Mail für weitere Infos ...: " before the address (DeepL and LibreTranslate only).
  std::string mailText;
  std::optional<MailLink> mail;
  bool gewaehlt = false;
};

// A field for a service's access key. The key itself never comes back to the page: only
// whether one is stored, shortened.
struct SchluesselFeld {
  UebersetzerTyp dienst;
  std::string titel;     // "DeepL-API-Key"
  std::string zustand;   // "Gespeichert: abcd…wxyz" or "Kein Schlüssel gespeichert"
  bool gesetzt = false;
};

// Row 9: the dividers, the heading and the services (unless translating offline), and the
// key fields.
struct UebersetzerWahl {
  bool dienste = false;  // false: only the two dividers
  std::vector<DienstZeile> zeilen;
  std::vector<SchluesselFeld> schluessel;
};

using EinstellungZeile = std::variant<SchalterZeile, AuswahlZeile, InfoBox, UebersetzerWahl>;

// The settings page: every row computed from the shared settings and the translator choice;
// every change is written at once and told to every listener of the settings, so each open
// page redraws.
class EinstellungenState {
 public:
  EinstellungenState(AppEinstellungen& einstellungen, const PraeferenzSpeicher& prefs,
                     EinstellungenOberflaeche& oberflaeche);
  ~EinstellungenState();
  EinstellungenState(const EinstellungenState&) = delete;
  EinstellungenState& operator=(const EinstellungenState&) = delete;

  // The rows in order, each present only while its condition holds.
  std::vector<EinstellungZeile> zeilen() const;

  // A switch or drop-down was changed. A drop-down that reports no choice, and an id or value
  // the row does not offer, change nothing.
  void setSchalter(const std::string& id, bool wert);
  void setAuswahl(const std::string& id, const std::optional<std::string>& wert);
  void setUebersetzer(UebersetzerTyp typ);
  // Stores the key in the secret store and uses it from now on; an empty text removes it.
  void setSchluessel(UebersetzerTyp dienst, const std::string& wert);
  // The mail link of a service; nothing when there is none or nothing can open it.
  void _oeffneEmail(UebersetzerTyp dienst);

  // "support@korvella.app?subject=…" for a service, when the address is a plain mail address.
  static std::optional<MailLink> mailLink(const std::string& adresse, UebersetzerTyp dienst);

 private:
  void geaendert_();
  template <typename F>
  void speichern_(F&& setzen);

  AppEinstellungen& einstellungen_;
  const PraeferenzSpeicher& prefs_;
  EinstellungenOberflaeche& oberflaeche_;
  sigc::connection verbindung_;
};

}  // namespace korvella
