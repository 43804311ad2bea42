// The board's picture: 400 x 500 black-and-white cells, and the process-wide
// background every new picture starts from.
#pragma once

#include <cstdint>
#include <memory>

namespace pixeltafel {

/// Board width in cells (x runs 0..399, left to right).
inline constexpr int64_t kBreite = 400;
/// Board height in cells (y runs 0..499, top to bottom).
inline constexpr int64_t kHoehe = 500;

/// Grey values of the raster: black is 0, white is 65535.
inline constexpr uint16_t kSchwarz = 0;
inline constexpr uint16_t kWeiss = 65535;

/// Whether (x, y) is a cell of the board: 0 <= x <= 399 and 0 <= y <= 499.
inline constexpr bool AufDemBrett(int64_t x, int64_t y) {
  // One unsigned compare per axis also rejects negative values.
  return static_cast<uint64_t>(x) < static_cast<uint64_t>(kBreite) &&
         static_cast<uint64_t>(y) < static_cast<uint64_t>(kHoehe);
}

/// Board cell of a pointer or pixel coordinate: p / zoom in 32-bit float,
/// truncated toward zero. NaN gives 0; values beyond the int64 range
/// saturate.
int64_t ZelleVon(float p, float zoom) noexcept;

/// The frame line the board shows whatever its cells hold: the rows 0 and
/// 499 and the columns 0 and 399, which run on beyond the board.
inline constexpr bool RahmenZeile(int64_t y) { return y == 0 || y == kHoehe - 1; }
inline constexpr bool RahmenSpalte(int64_t x) { return x == 0 || x == kBreite - 1; }
/// Whether (x, y) lies on that frame line, on or off the board.
inline constexpr bool AufDemRahmen(int64_t x, int64_t y) { return RahmenSpalte(x) || RahmenZeile(y); }

/// One picture of the board. `Punkte[x][y]` is true for a black cell. The
/// cells are one block, column after column, so a copy is one memcpy.
///
/// A Matrix is a plain value; it does no locking. The surface that owns the
/// current matrix guards it with the board lock (see Malflaeche.h).
struct Matrix {
  bool Punkte[kBreite][kHoehe] = {};

  /// Sets cell (x, y) to black when 0 <= x <= 399 and 0 <= y <= 499; any other
  /// cell is skipped without a word. Never clears a cell.
  void setzePunkt(int64_t x, int64_t y) noexcept {
    if (AufDemBrett(x, y)) Punkte[x][y] = true;
  }

  /// Makes the process-wide background `basis` a copy of this matrix. This
  /// matrix itself is not changed. There is one background per process, not
  /// per board: a board made later in the same process starts with it.
  void SetzeHintergrund() const;
};

static_assert(sizeof(Matrix) == 200000, "a matrix is one block of 200,000 cells");

/// A new matrix holding a copy of the background at the moment of the call.
/// Before any SetzeHintergrund the background is all white.
std::shared_ptr<Matrix> NewMatrix();

/// Copies the background into `ziel` (the same as *NewMatrix() without the
/// allocation). Safe from any thread.
void BasisKopieren(Matrix& ziel);

/// Counts the changes of the background: every SetzeHintergrund adds one. A
/// holder of a private copy of the background compares it to tell whether
/// its copy is stale. Safe from any thread.
uint64_t BasisStand() noexcept;

}  // namespace pixeltafel
