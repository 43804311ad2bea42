// Plain event values the toolkit hands to canvas objects.
#pragma once

#include <string>

namespace pixeltafel::tk {

/// A pointer position in toolkit units, measured from the receiving object's
/// top-left corner. Drag positions may lie outside the object (negative).
struct PunktEreignis {
  float X = 0;
  float Y = 0;
};

/// A wheel step. DY is positive when the wheel turns away from the user and
/// 10 per notch of a standard wheel; a horizontal wheel gives DY = 0.
struct RadEreignis {
  float DX = 0;
  float DY = 0;
};

/// What the window delivers to a canvas object. Taps, drags, drag ends and
/// keys arrive on the UI event thread, one at a time in the order they
/// happened; wheel steps arrive on the window-loop thread. Every handler
/// does nothing unless overridden.
class Leinwandobjekt {
 public:
  virtual ~Leinwandobjekt();
  virtual void Tapped(PunktEreignis) {}
  virtual void TappedSecondary(PunktEreignis) {}
  virtual void Dragged(PunktEreignis) {}
  virtual void DragEnd() {}
  virtual void Scrolled(RadEreignis) {}
  virtual void KeyDown(const std::string& /*name*/) {}
  virtual void KeyUp(const std::string& /*name*/) {}
  virtual void TypedKey(const std::string& /*name*/) {}
  virtual void TypedRune(char32_t) {}
  virtual void FocusGained() {}
  virtual void FocusLost() {}
};

}  // namespace pixeltafel::tk
