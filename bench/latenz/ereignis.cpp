// A program with no tick, as bench/latenz_ereignis.sh measures it: nothing
// happens on the board until an event comes, and its listener answers it.
//
//   latenz_ereignis block|zug [DELAY-MS]
//
// block: a registered 12 x 12 rectangle at (70, 66), which the key listener
// moves 12 cells to the right on Right and back on Left.
// zug: the pen of examples/malen, a registered circle at (197, 247) of radius
// 3; dragging it leaves a line behind, which its drag listener adds at each
// step.
//
// DELAY-MS (default 0) makes the listener that answers (the key listener, or
// the pen's drag listener) take that long first: a known delay in the path
// from the input to the pixels, which the benchmark must see. Prints
// "Bereit" once the board is set up.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include <pixeltafel/Pixeltafel.h>

#include "Zahl.h"

using namespace pixeltafel;

namespace {

void Warten(long ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

class Block : public MausAdapter, public TastaturInterface, public std::enable_shared_from_this<Block> {
 public:
  static constexpr int64_t kX = 70, kY = 66, kSeite = 12;

  Block(Pixeltafel& pt, long ms) : pt_(pt), ms_(ms) {}

  void TasteGedrueckt(const std::string& taste) override {
    Warten(ms_);
    if (taste == "Right") pt_.VerschiebeObjektNach(this, "block", kX + kSeite, kY);
    if (taste == "Left") pt_.VerschiebeObjektNach(this, "block", kX, kY);
  }

 private:
  Pixeltafel& pt_;
  long ms_;
};

// As examples/malen's pen: a line from where the pen was to where it is,
// centre to centre, at each step of the drag.
class Stift : public MausInterface {
 public:
  static constexpr int64_t R = 3;

  explicit Stift(Pixeltafel& pt, long ms) : pt_(pt), ms_(ms) {}

  bool MitMausAngeklickt(const std::string&, int64_t x, int64_t y) override {
    x_ = x;
    y_ = y;
    return true;
  }
  bool MitMausVerschoben(const std::string&, int64_t x, int64_t y) override {
    Warten(ms_);
    pt_.NeueLinie(x_ + R, y_ + R, x + R, y + R);
    x_ = x;
    y_ = y;
    return true;
  }
  bool MitMausLosgelassen(const std::string&, int64_t, int64_t) override { return true; }

 private:
  Pixeltafel& pt_;
  long ms_;
  int64_t x_ = 0, y_ = 0;
};

using latenz::Zahl;

}  // namespace

int main(int argc, char** argv) {
  long ms = 0;
  const bool block = argc > 1 && std::strcmp(argv[1], "block") == 0;
  const bool zug = argc > 1 && std::strcmp(argv[1], "zug") == 0;
  if (argc < 2 || argc > 3 || !(block || zug) || (argc > 2 && !Zahl(argv[2], ms))) {
    std::fprintf(stderr, "usage: latenz_ereignis block|zug [DELAY-MS (0..1000)]\n");
    return 2;
  }
  NewPixeltafel([block, ms](Pixeltafel& pt) {
    if (block) {
      auto b = std::make_shared<Block>(pt, ms);
      pt.NeuesRechteckInteraktiv(b, "block", Block::kX, Block::kY, Block::kSeite - 1, Block::kSeite - 1);
      pt.WillTasteninfo(b);
    } else {
      pt.NeuerKreisInteraktiv(std::make_shared<Stift>(pt, ms), "stift", 200 - Stift::R, 250 - Stift::R,
                              Stift::R);
    }
    std::printf("Bereit\n");
    std::fflush(stdout);
  });
  return 0;
}
