// The headless display itself: which part of the window its injected input
// lands on, and what a test that uses it wrongly is told.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <hilfen/Bereiche.h>
#include <pixeltafel/Pixeltafel.h>
#include <pixeltafel/tk/Anzeige.h>
#include <pixeltafel/tk/Fenster.h>
#include <pixeltafel/tk/Kopflos.h>

namespace {

using namespace pixeltafel;
using tk::Bereich;
using tk::Fokus;

// A press and release gives the focus to the part it lands on (the board
// area, the entry) or clears it (the rest of the toolbar); each case starts
// from a focus it must change.
TEST(KopflosBereiche, EinKlickLandetWoDasEchteFensterIhnHinlegt) {
  tk::Kopflos k;
  k.Starten([](Pixeltafel&) {});
  for (const auto& f : hilfen::Bereichsfaelle()) {
    SCOPED_TRACE(std::string(f.wo) + " (" + std::to_string(f.x) + ", " + std::to_string(f.y) + ")");
    if (f.bereich == Bereich::Eingabe) {
      k.Tippen(200, 250);
    } else {
      k.KlickInsFeld();
    }
    k.Abwarten();
    k.Tippen(f.x, f.y);
    k.Abwarten();
    const Fokus erwartet = f.bereich == Bereich::Flaeche   ? Fokus::Flaeche
                           : f.bereich == Bereich::Eingabe ? Fokus::Eingabe
                                                           : Fokus::Nichts;
    EXPECT_EQ(k.Fensterobjekt().AktuellerFokus(), erwartet);
  }
  k.Ausschalten();
}

// Every call that needs the board or its program, made before Starten: an
// exception that names the call to make first, in every build type (no
// abort, no wait for good). A second Starten is refused the same way.
TEST(KopflosFehlbedienung, VorDemStartSagtEineAusnahmeWasFehlt) {
  struct Fall {
    const char* aufruf;
    std::function<void(tk::Kopflos&)> tun;
  };
  const std::vector<Fall> faelle = {
      {"Tafel", [](tk::Kopflos& k) { k.Tafel(); }},
      {"Fensterobjekt", [](tk::Kopflos& k) { k.Fensterobjekt(); }},
      {"Abbruch", [](tk::Kopflos& k) { k.Abbruch(); }},
      {"Tippen", [](tk::Kopflos& k) { k.Tippen(10, 10); }},
      {"Rad", [](tk::Kopflos& k) { k.Rad(1); }},
      {"Taste", [](tk::Kopflos& k) { k.Taste(tk::Taste::Left); }},
      {"Abwarten", [](tk::Kopflos& k) { k.Abwarten(); }},
      {"WartenAufProgramm", [](tk::Kopflos& k) { k.WartenAufProgramm(); }},
      {"UhrText", [](tk::Kopflos& k) { k.UhrText(); }},
      {"Bild", [](tk::Kopflos& k) { k.Bild(); }},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.aufruf);
    tk::Kopflos k;
    try {
      f.tun(k);
      ADD_FAILURE() << "no exception";
    } catch (const std::logic_error& e) {
      EXPECT_NE(std::string(e.what()).find("Starten"), std::string::npos) << e.what();
    }
    // Ausschalten before Starten does nothing.
    k.Ausschalten();
  }
  tk::Kopflos k;
  k.Starten([](Pixeltafel&) {});
  EXPECT_THROW(k.Starten([](Pixeltafel&) {}), std::logic_error);
  k.Ausschalten();
}

// A board given no run function (an empty std::function) runs an empty
// program: it opens and closes as usual, with nothing reported, the same in
// every build type (a debug build used to stop on an assert). A display whose
// window closes at once.
TEST(TafelFehlbedienung, OhneLauffunktionEinLeeresProgramm) {
  struct ZuSofort : tk::Anzeige {
    void Laufen(tk::Fenster& /*fenster*/) override {}
    void Wecken() override {}
    void Schliessen() override {}
  };
  Optionen optionen;
  optionen.anzeige = std::make_shared<ZuSofort>();
  testing::internal::CaptureStderr();
  const auto tafel = NewPixeltafel(std::function<void(Pixeltafel&)>{}, optionen);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ASSERT_NE(tafel, nullptr);
  EXPECT_FALSE(tafel->Abbruch().has_value());
}

}  // namespace
