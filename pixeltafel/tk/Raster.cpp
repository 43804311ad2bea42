#include <pixeltafel/tk/Raster.h>

#include <utility>

namespace pixeltafel::tk {

Raster::Raster(Farbfunktion farbe, Bildfunktion schnell)
    : farbe_(std::move(farbe)), schnell_(std::move(schnell)) {}

void Raster::Refresh() {
  // Only the first mark of a batch wakes the display; the marks after it
  // until the next Erzeugen cost one atomic exchange each.
  if (markiert_.exchange(true, std::memory_order_acq_rel)) return;
  std::function<void()> wecker;
  {
    std::lock_guard<std::mutex> l(weckerSperre_);
    wecker = wecker_;
  }
  if (wecker) wecker();
}

void Raster::SetzeWecker(std::function<void()> wecker) {
  std::lock_guard<std::mutex> l(weckerSperre_);
  wecker_ = std::move(wecker);
}

Zeilenband Raster::Erzeugen(int w, int h, std::vector<uint16_t>& bild) {
  const bool neueGroesse = w != letzteBreite_ || h != letzteHoehe_;
  if (!neueGroesse && !markiert_.load(std::memory_order_acquire)) return {};
  // Clear the mark before generating: a Refresh that comes while the image
  // is being made marks it again, so the next frame shows that change.
  markiert_.store(false, std::memory_order_release);
  Zeilenband band;
  if (w <= 0 || h <= 0) {
    bild.clear();
  } else {
    const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
    const bool ganz = neueGroesse || bild.size() != n;
    bild.resize(n);
    if (schnell_) {
      band = schnell_(w, h, bild.data(), ganz);
    } else {
      band = {0, h};
      // A new size means a new image: ask for the colour model first.
      if (neueGroesse) farbe_(0, 0, w, h);
      for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) bild[static_cast<size_t>(y) * w + x] = farbe_(x, y, w, h);
      }
    }
  }
  letzteBreite_ = w;
  letzteHoehe_ = h;
  return band;
}

}  // namespace pixeltafel::tk
