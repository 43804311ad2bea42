// The board's picture as a file: a PNG of one moment, and an animated GIF
// written frame by frame while the board changes.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <pixeltafel/Matrix.h>

namespace pixeltafel::tk {

/// Opens the file at `pfad` (UTF-8 on every system) to write bytes into,
/// from its start; a stream that failed when it cannot be made.
std::ofstream ZumSchreiben(const std::string& pfad);

/// Whether pixel (x, y) of the board's picture at zoom 1 is black: a black
/// cell, or the frame (rows 0 and 499, columns 0 and 399), which the window
/// shows around the board whatever its cells hold.
inline bool SchwarzImBild(const Matrix& m, int64_t x, int64_t y) {
  return m.Punkte[x][y] || AufDemRahmen(x, y);
}

/// Writes the picture of `m` (400 x 500 pixels, one per cell, 8-bit grey)
/// as a PNG file. False, and nothing thrown, when the file cannot be written;
/// a part written before a failure stays behind.
bool PngSchreiben(const std::string& pfad, const Matrix& m);

/// An animated GIF being written (two colours, looping). Frames come from any
/// thread with the time they were taken; a thread of the recording's own
/// compares and encodes them and writes them to the file as they come, so a
/// long recording needs no more memory than a short one. A frame that shows
/// what the last one showed is dropped (the last one stays longer), and so is
/// a frame replaced within the same hundredth of a second, the unit of a
/// GIF's delays. Each frame after the first holds only the rectangle that
/// changed.
class GifAufnahme {
 public:
  /// Opens `pfad` and writes the file's header and `erstes`, the picture at
  /// `jetzt`. nullptr when the file cannot be made.
  static std::unique_ptr<GifAufnahme> Oeffnen(const std::string& pfad, const Matrix& erstes,
                                              std::chrono::nanoseconds jetzt);
  ~GifAufnahme();
  GifAufnahme(const GifAufnahme&) = delete;
  GifAufnahme& operator=(const GifAufnahme&) = delete;

  /// A matrix to fill for Bild(): one the writer is done with, or a new one
  /// (its cells are whatever they were).
  std::unique_ptr<Matrix> Puffer();
  /// The board's picture `m` as it was at `zeit` (not earlier than the last
  /// frame's). Returns at once, unless the writer is several frames behind:
  /// then it waits for it.
  void Bild(std::unique_ptr<Matrix> m, std::chrono::nanoseconds zeit);
  /// Writes the frames still waiting, the last one lasting until `zeit`,
  /// and closes the file. Whether everything was written. Once only.
  bool Abschliessen(std::chrono::nanoseconds zeit);
  const std::string& Pfad() const { return pfad_; }

  struct Innen;  // the encoder's state (giflib), touched by its thread only
  GifAufnahme(std::unique_ptr<Innen> innen, std::string pfad);

 private:
  struct Eintrag {
    std::unique_ptr<Matrix> bild;
    std::chrono::nanoseconds zeit;
  };
  void schreiben();

  std::unique_ptr<Innen> innen_;
  std::string pfad_;
  std::mutex sperre_;  // guards the queue, ende_ and endzeit_
  static constexpr size_t kWartende = 8;
  std::condition_variable cv_;     // a frame came, or the end
  std::condition_variable platz_;  // the queue has room
  std::deque<Eintrag> schlange_;
  // Matrices the writer is done with, for Puffer(): a recording then
  // allocates none after its first frames.
  std::vector<std::unique_ptr<Matrix>> frei_;
  bool ende_ = false;
  std::chrono::nanoseconds endzeit_{0};
  std::thread schreiber_;
  bool beendet_ = false;
  bool erfolg_ = false;
};

}  // namespace pixeltafel::tk
