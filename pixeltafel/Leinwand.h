// Where the surface meets the window, seen from the surface: the canvas
// object interface with its plain event values, and the two small interfaces
// through which the surface reaches the board area's picture and the zoom
// entry. The surface knows no window; the window model implements these.
#pragma once

#include <string>

namespace pixeltafel {

/// A pointer position in toolkit units, measured from the receiving object's
/// top-left corner. Drag positions may lie outside the object (negative).
struct PunktEreignis {
  float X = 0;
  float Y = 0;
};

/// A wheel step's units in one notch of a standard wheel, whichever display
/// the wheel (or a pinch, or a test's notch) comes from.
inline constexpr float kEinheitenProRaste = 10.0f;

/// A wheel step. DY is positive when the wheel turns away from the user and
/// kEinheitenProRaste per notch of a standard wheel; a horizontal wheel gives
/// DY = 0.
struct RadEreignis {
  float DX = 0;
  float DY = 0;
};

/// What the window delivers to a canvas object. Taps, drags, drag ends and
/// keys arrive on the UI event thread, one at a time in the order they
/// happened; wheel steps arrive at once on the thread that delivers the
/// wheel (the window loop's; in a web page the display's image thread).
/// Every handler does nothing unless overridden.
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

/// The rows [Von, Bis) of an image that an update changed; empty when
/// Von >= Bis, true when not empty.
struct Zeilenband {
  int Von = 0;
  int Bis = 0;
  explicit operator bool() const { return Von < Bis; }
  friend bool operator==(const Zeilenband&, const Zeilenband&) = default;
};

/// The picture that shows the surface's matrix (the window's raster).
class Bildanzeige {
 public:
  virtual ~Bildanzeige();
  /// Asks for the picture to be made again at the next frame. Cheap; any
  /// thread.
  virtual void Refresh() = 0;
};

/// The zoom entry, as far as the wheel reaches it.
class Zoomeingabe {
 public:
  virtual ~Zoomeingabe();
  /// Calls the entry's change handler with `s` ("plus" or "minus"), without
  /// touching its text.
  virtual void Aendern(const std::string& s) = 0;
};

}  // namespace pixeltafel
