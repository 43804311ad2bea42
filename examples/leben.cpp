// Conway's game of life on a grid of 20 x 25 cells that wraps round at its
// edges. A tap brings a cell to life or lets it die; Space starts and stops
// the generations, and the program says on standard output where.
#include <array>
#include <atomic>
#include <cstdint>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>

#include <pixeltafel/Pixeltafel.h>

using namespace pixeltafel;

constexpr int64_t G = 20;  // a cell of the grid is G x G cells of the board
constexpr int64_t Spalten = 400 / G;
constexpr int64_t Zeilen = 500 / G;

class Leben : public MausInterface, public TastaturInterface, public std::enable_shared_from_this<Leben> {
 public:
  explicit Leben(Pixeltafel& pt) : pt_(pt) {}

  // One registered square per cell, so that a tap on any cell reaches us.
  void Gitter() {
    pt_.StoppeZeichnen();
    for (int64_t x = 0; x < Spalten; ++x) {
      for (int64_t y = 0; y < Zeilen; ++y) {
        pt_.NeuesRechteckInteraktiv(shared_from_this(), "feld", x * G, y * G, G, G);
      }
    }
    pt_.StarteZeichnen();
  }

  // Nothing here is dragged: refuse. A tap ends with MitMausLosgelassen and
  // the position of the shape tapped, a square or a living cell's circle,
  // both inside their cell of the grid.
  bool MitMausAngeklickt(const std::string&, int64_t, int64_t) override { return false; }
  bool MitMausVerschoben(const std::string&, int64_t, int64_t) override { return false; }
  bool MitMausLosgelassen(const std::string&, int64_t x, int64_t y) override {
    std::lock_guard<std::mutex> sperre(sperre_);
    Setzen(x / G, y / G, !lebt_[x / G][y / G]);
    return false;
  }

  void TasteGedrueckt(const std::string& taste) override {
    if (taste == "Space") laeuft_ = !laeuft_;
  }

  // The user task: one generation per pass while the game runs. The state is
  // read once per pass, so that what it says and what it does agree.
  void Laufen() {
    bool lief = false;
    for (int generation = 1;;) {
      pt_.Pause(200);
      const bool laeuft = laeuft_;
      if (laeuft != lief) Melden(laeuft, generation);
      lief = laeuft;
      if (!laeuft) continue;
      std::lock_guard<std::mutex> sperre(sperre_);
      pt_.StoppeZeichnen();  // every cell that changes, then one rebuild
      Naechste();
      pt_.StarteZeichnen();
      pt_.TextZeigen("Generation " + std::to_string(generation++));
    }
  }

 private:
  // Says on standard output where the generations start and where they
  // stop: the board stands from the stop on.
  static void Melden(bool laeuft, int generation) {
    if (laeuft) {
      std::cout << "Start bei Generation " << generation << std::endl;
    } else {
      std::cout << "Halt nach Generation " << generation - 1 << std::endl;
    }
  }

  // A living cell is a circle in its square, named after the cell.
  void Setzen(int64_t x, int64_t y, bool lebt) {
    if (lebt_[x][y] == lebt) return;
    lebt_[x][y] = lebt;
    const std::string name = std::to_string(x) + "," + std::to_string(y);
    if (lebt) {
      pt_.NeuerKreisInteraktiv(shared_from_this(), name, x * G + 3, y * G + 3, G / 2 - 3);
    } else {
      pt_.LoescheObjekt(this, name);
    }
  }

  void Naechste() {
    const auto alt = lebt_;
    for (int64_t x = 0; x < Spalten; ++x) {
      for (int64_t y = 0; y < Zeilen; ++y) {
        int nachbarn = 0;
        for (int64_t dx = -1; dx <= 1; ++dx) {
          for (int64_t dy = -1; dy <= 1; ++dy) {
            if (dx != 0 || dy != 0) nachbarn += alt[(x + dx + Spalten) % Spalten][(y + dy + Zeilen) % Zeilen];
          }
        }
        Setzen(x, y, nachbarn == 3 || (alt[x][y] && nachbarn == 2));
      }
    }
  }

  Pixeltafel& pt_;
  // Taps (UI event thread) and generations (user task) both change the cells.
  std::mutex sperre_;
  std::array<std::array<bool, Zeilen>, Spalten> lebt_{};
  std::atomic<bool> laeuft_{false};
};

void leben(Pixeltafel& pt) {
  auto spiel = std::make_shared<Leben>(pt);
  spiel->Gitter();
  pt.WillTasteninfo(spiel);
  pt.TextZeigen("Tippen, dann Space");
  spiel->Laufen();
}

int main() {
  NewPixeltafel(leben);  // returns once the window is closed
  return 0;
}
