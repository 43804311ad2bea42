// The toolkit's scale: the factor from the two screen heights, its "%f" text,
// the process-wide setting, and the window's scale from factor and content
// scale, which must come out at one device pixel per toolkit unit whenever
// the system scales unaware programs by the same factor it reports for the
// window. On Windows also what the library read from the system at start.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <pixeltafel/tk/Plattform.h>
#include <pixeltafel/tk/Skalierung.h>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#endif

namespace {

using namespace pixeltafel::tk;

TEST(Skalierung, AusDenHoehenWirdEinMalFensterskalaEins) {
  struct Fall {
    float screenY, realY;
    const char* text;  // the factor as the board writes it
    float inhalt;      // the content scale the system reports after DPI awareness
  };
  const Fall faelle[] = {
      {1080, 1080, "1.000000", 1.0f},  // not scaled
      {720, 1080, "0.666667", 1.5f},   // 150 %
      {540, 1080, "0.500000", 2.0f},   // 200 %
      {864, 1080, "0.800000", 1.25f},  // 125 %
      {576, 1440, "0.400000", 2.5f},   // 250 %
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.text);
    const std::optional<float> ry = SkalierungAusHoehen(f.screenY, f.realY);
    ASSERT_TRUE(ry.has_value());
    EXPECT_EQ(SkalierungsText(*ry), f.text);
    SetzeGlobaleSkalierung(SkalierungsText(*ry));
    ASSERT_TRUE(GlobaleSkalierung().has_value());
    EXPECT_EQ(Fensterskala(*GlobaleSkalierung(), f.inhalt), 1.0f);
  }
}

TEST(Skalierung, OhneAnzeigeBleibtDerFaktorUngesetzt) {
  EXPECT_FALSE(SkalierungAusHoehen(1080, 0).has_value());
  EXPECT_FALSE(SkalierungAusHoehen(0, 0).has_value());
  EXPECT_FALSE(SkalierungAusHoehen(0, 1080).has_value());
  EXPECT_FALSE(SkalierungAusHoehen(-1, 1080).has_value());
  for (const char* text : {"", "abc", "inf", "nan", "0.000000", "-1.000000", "1.0x"}) {
    SCOPED_TRACE(text);
    SetzeGlobaleSkalierung("1.000000");
    SetzeGlobaleSkalierung(text);
    EXPECT_FALSE(GlobaleSkalierung().has_value());
  }
}

TEST(Skalierung, FensterskalaIstAufEineNachkommastelleGerundet) {
  // A window on another monitor than the one the factor was read for keeps
  // that monitor's ratio: the toolkit scales up there.
  EXPECT_EQ(Fensterskala(1.0f, 2.0f), 2.0f);
  EXPECT_EQ(Fensterskala(0.666667f, 1.0f), 0.7f);
  EXPECT_EQ(Fensterskala(0.5f, 3.0f), 1.5f);
  // Nothing sensible to multiply: one unit per pixel.
  EXPECT_EQ(Fensterskala(1.0f, 0.0f), 1.0f);
  EXPECT_EQ(Fensterskala(std::numeric_limits<float>::quiet_NaN(), 1.0f), 1.0f);
  EXPECT_EQ(Fensterskala(std::numeric_limits<float>::infinity(), 1.0f), 1.0f);
}

TEST(Skalierung, TextHatSechsStellenUndEinenPunkt) {
  EXPECT_EQ(SkalierungsText(1.0f), "1.000000");
  EXPECT_EQ(SkalierungsText(2.0f / 3.0f), "0.666667");
  EXPECT_EQ(SkalierungsText(1.25f), "1.250000");
}

#ifdef _WIN32

// Read from User32 and display 0 when the library started. A desktop with no
// scaling (Wine's, a test machine's) gives exactly 1.
TEST(Plattform, FaktorKommtVomSystem) {
  const int screenY = GetSystemMetrics(1);
  ASSERT_GT(screenY, 0);
  const std::optional<float> ry = SystemSkalierung();
  ASSERT_TRUE(ry.has_value());
  EXPECT_GT(*ry, 0.0f);
  EXPECT_LE(*ry, 1.0f);
}

// Lines end in a line feed alone: the library made standard output binary
// before the program's entry.
TEST(Plattform, StandardausgabeIstBinaer) {
  (void)SystemSkalierung();
  const int vorher = _setmode(_fileno(stdout), _O_BINARY);
  EXPECT_EQ(vorher, _O_BINARY);
}

#else

TEST(Plattform, OhneSystemskalierungMisstDieAnzeigeSelbst) { EXPECT_FALSE(SystemSkalierung().has_value()); }

#endif

// The toolbar's font. Where the project is built on Linux its dependencies
// are installed (scripts/deps.sh), DejaVu Sans among them: the path must be
// found there, not merely be empty. Elsewhere it may be empty (ImGui's own
// font then serves), but a path given is one that opens.
TEST(Plattform, SchriftPfadIstLesbar) {
  const std::string pfad = SchriftPfad();
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  ASSERT_FALSE(pfad.empty()) << "no font found; fonts-dejavu-core is one of the build's dependencies";
#endif
  if (!pfad.empty()) {
    std::FILE* f = std::fopen(pfad.c_str(), "rb");
    EXPECT_NE(f, nullptr) << pfad;
    if (f != nullptr) std::fclose(f);
  }
}

}  // namespace
