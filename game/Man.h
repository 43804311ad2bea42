// The player's figure: a 12 x 12 runner drawn as one registered point per set
// sprite cell.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace pixeltafel {
class Pixeltafel;
}

namespace fasshupf {

/// The runner. Its 63 points are registered on the board with the global
/// `tmp` as listener, named id "X" row "X" column (0X1X4 for row 1, column 4
/// of the figure with id 0).
///
/// Threads: made on the user task; moved by the user task (jumps, Reset) and
/// by the UI event thread (the key and tap handlers). A move is one unit: the
/// figure's lock is held while the position changes and all 63 points follow
/// it, so two moves never leave the points somewhere else than (posx, posy).
/// GetX and GetY read without waiting for a move in progress.
class Man {
 public:
  Man(pixeltafel::Pixeltafel& pt, int64_t posx, int64_t posy, int64_t id);

  /// Moves every registered point to the figure's current position; the row
  /// and the column of a point come from its name.
  void Zeichnen();
  /// posx += dx, posy += dy, then Zeichnen().
  void Verschieben(int64_t dx, int64_t dy);
  /// x of sprite column 0 (board cells).
  int64_t GetX() const { return posx_.load(std::memory_order_acquire); }
  /// y of sprite row 0 (board cells).
  int64_t GetY() const { return posy_.load(std::memory_order_acquire); }
  /// "Man " posx " " posy, e.g. "Man 70 80".
  std::string String() const;

  int64_t Id() const { return id_; }
  /// The names of the registered points, in registration order.
  const std::vector<std::string>& Objekte() const { return objekte_; }

 private:
  friend std::shared_ptr<Man> NewMan(int64_t posx, int64_t posy, pixeltafel::Pixeltafel& pt);
  struct Stelle {
    int64_t zeile;
    int64_t spalte;
  };
  void zeichnenGesperrt();

  pixeltafel::Pixeltafel& pt_;
  mutable std::mutex sperre_;  // held for a whole move (position and points)
  std::atomic<int64_t> posx_;
  std::atomic<int64_t> posy_;
  std::vector<std::string> objekte_;  // set in NewMan, then read only
  std::vector<Stelle> stellen_;       // the row and column each name stands for
  const int64_t id_;
};

/// Makes a figure with the next id, parses the sprite (printing its picture)
/// and registers a point for every set cell, row by row, at (posx + c,
/// posy + r). User task only.
std::shared_ptr<Man> NewMan(int64_t posx, int64_t posy, pixeltafel::Pixeltafel& pt);

}  // namespace fasshupf
