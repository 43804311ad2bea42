// Plays a session of the game, recorded in its real window, on the headless
// display: the game's lines on stdout as the window's were, the board at the
// end as ASCII rows (as the window shows it at zoom 1, with its frame) into
// the file BILD, and exit code 0 when every step matched the session.
//   spiel_wiedergabe SITZUNG BILD
#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>
#include <string>

#include <pixeltafel/Matrix.h>
#include <pixeltafel/Wiedergabe.h>

#include "game/Spiel.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: spiel_wiedergabe SITZUNG BILD\n");
    return 2;
  }
  try {
    pixeltafel::Wiedergabe wiedergabe(fasshupf::doLauf, pixeltafel::Wiedergabe::Datei(argv[1]));
    const bool gleich = wiedergabe.BisZumEnde();
    auto bild = std::make_unique<pixeltafel::Matrix>();
    wiedergabe.Mal().MatrixKopieren(*bild);
    std::ofstream aus(argv[2]);
    for (int64_t y = 0; y < pixeltafel::kHoehe; ++y) {
      std::string zeile;
      for (int64_t x = 0; x < pixeltafel::kBreite; ++x) {
        zeile += bild->Punkte[x][y] || pixeltafel::AufDemRahmen(x, y) ? '#' : '.';
      }
      aus << zeile << '\n';
    }
    if (!gleich) {
      std::fprintf(stderr, "spiel_wiedergabe: %s\n", wiedergabe.Abweichung().c_str());
      return 1;
    }
    std::fprintf(stderr, "spiel_wiedergabe: %llu steps matched\n",
                 static_cast<unsigned long long>(wiedergabe.Schritte()));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "spiel_wiedergabe: %s\n", e.what());
    return 1;
  }
  return 0;
}
