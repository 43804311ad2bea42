// The raster image object: an image generated from a colour callback.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include <pixeltafel/Leinwand.h>

namespace pixeltafel::tk {

/// An image whose pixels come from a colour callback (16-bit grey).
///
/// Refresh() is cheap and safe from any thread: it only marks the raster and
/// wakes the display, once for a whole batch of marks. The thread that makes
/// the display's board image (the window loop; a web page's image thread)
/// then calls Erzeugen(), which regenerates the image when it is marked or
/// its size changed.
class Raster : public Bildanzeige {
 public:
  /// Colour of pixel (x, y) of a w x h image.
  using Farbfunktion = std::function<uint16_t(int x, int y, int w, int h)>;
  /// The fast fill: brings the w x h image `bild` (row after row,
  /// bild[y * w + x]) up to date and returns the rows it changed. `bild`
  /// holds what the last call made; with `ganz` (a first image, a new size)
  /// every row must be made. Must give exactly what Farbfunktion gives for
  /// every pixel.
  using Bildfunktion = std::function<Zeilenband(int w, int h, uint16_t* bild, bool ganz)>;

  explicit Raster(Farbfunktion farbe, Bildfunktion schnell = {});

  /// Marks the image for regeneration at the next frame.
  void Refresh() override;
  bool Markiert() const { return markiert_.load(std::memory_order_acquire); }

  /// Called once per batch of marks (the display installs its wake-up here).
  void SetzeWecker(std::function<void()> wecker);

  /// Regenerates `bild` as a w x h image (row after row) when the raster is
  /// marked or w x h differs from the last image, and returns the rows that
  /// changed (empty: the image is as it was). Uses the fast fill when there
  /// is one, which may leave rows alone: pass the same vector every time,
  /// unchanged in between. Without it, calls the colour callback for every
  /// pixel, column after column, and, for a new size, once with (0, 0, w, h)
  /// before them.
  Zeilenband Erzeugen(int w, int h, std::vector<uint16_t>& bild);

 private:
  Farbfunktion farbe_;
  Bildfunktion schnell_;
  std::atomic<bool> markiert_{true};
  int letzteBreite_ = -1;
  int letzteHoehe_ = -1;
  std::mutex weckerSperre_;
  std::function<void()> wecker_;
};

}  // namespace pixeltafel::tk
