// The game as bench/latenz.sh measures it: fasshupf's run function, with two
// knobs the program itself does not have, so that the benchmark can choose
// the regime instead of taking what the speed calibration gives on a loaded
// machine:
//
//   latenz_spiel [TICK-MS [DELAY-MS]]
//
// TICK-MS (default 0: as calibrated) replaces the calibrated tick (pause +
// 10 ms) once the first key has started play. DELAY-MS (default 0) puts a
// key listener in front of the game's that takes that long for every key: a
// known delay in the key path, which the benchmark must see.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include <pixeltafel/Pixeltafel.h>
#include <pixeltafel/TastaturInterface.h>

#include "Zahl.h"
#include "game/Spiel.h"
#include "game/Zeile.h"

namespace {

class Verzoegerung : public pixeltafel::TastaturInterface {
 public:
  explicit Verzoegerung(long ms) : ms_(ms) {}
  void TasteGedrueckt(const std::string& /*text*/) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms_));
  }

 private:
  long ms_;
};

using latenz::Zahl;

}  // namespace

int main(int argc, char** argv) {
  long takt = 0;
  long verzoegerung = 0;
  if (argc > 3 || (argc > 1 && !Zahl(argv[1], takt)) || (argc > 2 && !Zahl(argv[2], verzoegerung)) ||
      (takt > 0 && takt < 10)) {
    std::fprintf(stderr, "usage: latenz_spiel [TICK-MS (0 or 10..1000) [DELAY-MS (0..1000)]]\n");
    return 2;
  }
  pixeltafel::NewPixeltafel([takt, verzoegerung](pixeltafel::Pixeltafel& board) {
    if (verzoegerung > 0) board.WillTasteninfo(std::make_shared<Verzoegerung>(verzoegerung));
    auto spiel = fasshupf::NewSpiel(board);
    // NewSpiel has returned on this task after the first start; the loop
    // reads the pause on this task too.
    if (takt > 0) spiel->pause = takt - 10;
    fasshupf::Zeile("Takt: ", spiel->pause + 10);
    spiel->Spielen();
  });
  return 0;
}
