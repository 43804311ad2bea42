// A push button, used disabled as a label.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>

namespace pixeltafel::tk {

enum class Ausrichtung : uint8_t { Links, Mitte };

/// A disabled push button showing a text. SetzeText is safe from any thread and,
/// when the text changes, asks the display for a new frame.
class Knopf {
 public:
  Knopf(std::string text, Ausrichtung ausrichtung) : text_(std::move(text)), ausrichtung_(ausrichtung) {}

  void SetzeText(const std::string& text);
  /// The former name of SetzeText.
  [[deprecated("use SetzeText")]] void SetText(const std::string& text) { SetzeText(text); }
  std::string Text() const;
  /// Where the toolbar places the text within the label: at its leading
  /// edge or centred. (The toolbar sizes each label to its text, so the two
  /// look alike while the text fills it.)
  Ausrichtung Lage() const { return ausrichtung_; }

  /// Installed by the window: asks the display for a new frame.
  void SetzeWecker(std::function<void()> wecker);

 private:
  mutable std::mutex sperre_;
  std::string text_;
  const Ausrichtung ausrichtung_;
  std::function<void()> wecker_;
};

}  // namespace pixeltafel::tk
