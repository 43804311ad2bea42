/*
 * Replays a session against its program, takes a picture of the board at each mark and at the end,
 * and builds a GoogleTest source from the session's text and those pictures. The replay comes
 * first, so a program that strays ends in an exception before any source is built. The generated
 * test then makes the same BisZurMarke and BisZumEnde calls in the same order, one picture after
 * each. The command form reads the file, prints the source and turns exceptions into an exit code.
 */
#include "pixeltafel/SitzungZuTest.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <pixeltafel/Matrix.h>
#include <pixeltafel/Wiedergabe.h>

namespace pixeltafel {
namespace {

// A picture of the board: the black cells' box with a white cell around it,
// where the board has room, so that the test sees white where white belongs
// as well as black. A blank board is a blank 10 x 10 at the top left.
struct Bild {
  int64_t x = 0, y = 0;
  std::vector<std::string> zeilen;
};

Bild Aufnehmen(const Malflaeche& mal) {
  const auto m = std::make_unique<Matrix>();
  mal.MatrixKopieren(*m);
  // The box starts inside out, so the first black cell sets all four sides, and x1 still at -1
  // afterwards means a blank board.
  int64_t x0 = kBreite, y0 = kHoehe, x1 = -1, y1 = -1;
  for (int64_t x = 0; x < kBreite; ++x) {
    for (int64_t y = 0; y < kHoehe; ++y) {
      if (!m->Punkte[x][y]) continue;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  }
  Bild b;
  if (x1 < 0) {
    // Cells 1 to 8 become 0 to 9 once the margin below is added.
    x0 = y0 = 1, x1 = y1 = 8;
  }
  b.x = std::max<int64_t>(x0 - 1, 0), b.y = std::max<int64_t>(y0 - 1, 0);
  // Both ends are inclusive and cut at the board's edge: black in columns 10 to 12 and rows 0 to 3
  // gives columns 9 to 13 and rows 0 to 4.
  const int64_t bis_x = std::min<int64_t>(x1 + 1, kBreite - 1), bis_y = std::min<int64_t>(y1 + 1, kHoehe - 1);
  for (int64_t y = b.y; y <= bis_y; ++y) {
    std::string zeile;
    for (int64_t x = b.x; x <= bis_x; ++x) zeile += m->Punkte[x][y] ? '#' : '.';
    b.zeilen.push_back(std::move(zeile));
  }
  return b;
}

void Pruefung(std::ostream& aus, const Bild& b) {
  aus << "  EXPECT_TRUE(GleichesBild(wiedergabe.Mal(), " << b.x << ", " << b.y << ",\n"
      << "                           {\n";
  for (const auto& z : b.zeilen) aus << "                               \"" << z << "\",\n";
  aus << "                           }));\n";
}

// A raw string's delimiter that the session's text does not end early.
std::string Begrenzer(const std::string& text) {
  std::string b = "sitzung";
  // A title or typed text may hold the closing sequence itself. If the text contains )sitzung" the
  // delimiter becomes sitzung2, then sitzung3, until one does not occur.
  for (int n = 2; text.find(")" + b + "\"") != std::string::npos; ++n) b = "sitzung" + std::to_string(n);
  return b;
}

// The test's name: the title's ASCII letters and digits, "Sitzung" for none.
std::string Testname(const std::string& titel) {
  std::string name;
  for (char c : titel) {
    // The name has to be a C++ identifier, so digits count only after a letter: "3 Kreise 2" gives
    // "Kreise2".
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9' && !name.empty()))
      name += c;
  }
  return name.empty() ? "Sitzung" : name;
}

}  // namespace

std::string SitzungZuTest(const std::function<void(Pixeltafel&)>& programm, const sitzung::Sitzung& sitzung,
                          const std::string& datei, const std::string& funktion, const std::string& kopf) {
  size_t marken = 0;
  for (const auto& e : sitzung.ereignisse) marken += e.art == sitzung::Art::Marke;

  std::vector<Bild> bilder;  // one per mark, then the end
  {
    Wiedergabe wiedergabe(programm, sitzung);
    for (size_t i = 0; i < marken; ++i) {
      // A mark that is not reached leaves bilder short, which the size check below turns into the
      // exception.
      if (!wiedergabe.BisZurMarke()) break;
      bilder.push_back(Aufnehmen(wiedergabe.Mal()));
    }
    if (!wiedergabe.BisZumEnde() || bilder.size() < marken) {
      throw std::runtime_error("the program does not repeat the session: " + wiedergabe.Abweichung());
    }
    bilder.push_back(Aufnehmen(wiedergabe.Mal()));
  }

  // The text is written anew from the parsed events, so it is in the form that Lesen in the
  // generated test reads.
  const std::string text = sitzung::Schreiben(sitzung);
  const std::string begrenzer = Begrenzer(text);
  std::ostringstream aus;
  aus << "// The session " << datei << ", played again on the headless display: made\n"
      << "// with sitzung-zu-test. The pictures below ('#' black, '.' white) are the\n"
      << "// board as it was while playing. Edit a picture to what should have\n"
      << "// happened: the test then fails, showing both side by side, until the\n"
      << "// program does it.\n"
      << "#include <gtest/gtest.h>\n\n"
      << "#include <pixeltafel/Pruefen.h>\n"
      << "#include <pixeltafel/Sitzung.h>\n"
      << "#include <pixeltafel/Wiedergabe.h>\n\n"
      << "#include \"" << kopf << "\"\n\n"
      << "using namespace pixeltafel::pruefen;\n\n"
      << "// Everything that came into the program while playing (the format is in\n"
      << "// the guide's \"A bug you saw becomes a test\").\n"
      << "const char* const kSitzung = R\"" << begrenzer << "(" << text << ")" << begrenzer << "\";\n\n"
      << "TEST(AusDerSitzung, " << Testname(sitzung.titel) << ") {\n"
      << "  pixeltafel::Wiedergabe wiedergabe(" << funktion << ", pixeltafel::sitzung::Lesen(kSitzung));\n"
      << "  // The pictures are the checks: a program that draws otherwise (a bug\n"
      << "  // fixed) still gets the session's input.\n"
      << "  wiedergabe.BrettNichtVergleichen();\n";
  // bilder[i] belongs to mark i and the last entry to the end; without marks the end's picture is
  // the only one.
  for (size_t i = 0; i < marken; ++i) {
    aus << "\n  // The moment marked with F12" << (marken > 1 ? " (" + std::to_string(i + 1) + ")" : "")
        << ".\n"
        << "  ASSERT_TRUE(wiedergabe.BisZurMarke()) << wiedergabe.Abweichung();\n";
    Pruefung(aus, bilder[i]);
  }
  aus << "\n  // The end of the session.\n"
      << "  ASSERT_TRUE(wiedergabe.BisZumEnde()) << wiedergabe.Abweichung();\n";
  Pruefung(aus, bilder.back());
  aus << "}\n";
  return aus.str();
}

int SitzungZuTest(const std::function<void(Pixeltafel&)>& programm, const std::string& funktion,
                  const std::string& kopf, int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: " << (argc > 0 ? argv[0] : "sitzung-zu-test") << " SESSION-FILE > NAME_test.cpp\n";
    return 1;
  }
  try {
    // The source is complete before its first byte is printed, so a failed replay leaves standard
    // output empty.
    std::cout << SitzungZuTest(programm, Wiedergabe::Datei(argv[1]), argv[1], funktion, kopf);
    // Flushing here lets a failed write, such as on a full disk, show up in the exit code.
    return std::cout.flush() ? 0 : 1;
  } catch (const std::exception& f) {
    std::cerr << argv[1] << ": " << f.what() << "\n";
    return 1;
  }
}

}  // namespace pixeltafel
