#include <pixeltafel/tk/Knopf.h>

namespace pixeltafel::tk {

void Knopf::SetzeText(const std::string& text) {
  std::function<void()> wecker;
  {
    std::lock_guard<std::mutex> sperre(sperre_);
    // The clock rewrites its label every 400 ms with mostly the same text;
    // an unchanged text needs no new frame.
    if (text_ == text) return;
    text_ = text;
    wecker = wecker_;
  }
  if (wecker) wecker();
}

std::string Knopf::Text() const {
  std::lock_guard<std::mutex> sperre(sperre_);
  return text_;
}

void Knopf::SetzeWecker(std::function<void()> wecker) {
  std::lock_guard<std::mutex> sperre(sperre_);
  wecker_ = std::move(wecker);
}

}  // namespace pixeltafel::tk
