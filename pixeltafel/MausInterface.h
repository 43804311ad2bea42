// The mouse listener of registered shapes.
#pragma once

#include <cstdint>
#include <string>

namespace pixeltafel {

/// Listener of a registered shape. The surface calls it on the UI event
/// thread, never while holding the board lock, so a listener may call any
/// board operation and may block (later events then wait).
///
/// `name` is the record's name; (x, y) the shape's position (GetX, GetY) read
/// just before the call, never the pointer's. The answer counts only at a
/// drag start, drag move and drag end, where true lets that step happen.
class MausInterface {
 public:
  virtual ~MausInterface();
  virtual bool MitMausAngeklickt(const std::string& name, int64_t x, int64_t y) = 0;
  virtual bool MitMausLosgelassen(const std::string& name, int64_t x, int64_t y) = 0;
  virtual bool MitMausVerschoben(const std::string& name, int64_t x, int64_t y) = 0;
};

/// A mouse listener that does nothing: derive from it and override only what
/// the shape needs. A shape whose listener overrides nothing ignores the
/// mouse (a moving ball that VerschiebeObjektNach needs a listener for). Its
/// answers: MitMausAngeklickt refuses to pick the shape up, so no drag
/// starts; once an override of it has answered true, MitMausVerschoben and
/// MitMausLosgelassen let the shape follow the pointer and stay where it is
/// put.
class MausAdapter : public MausInterface {
 public:
  bool MitMausAngeklickt(const std::string& name, int64_t x, int64_t y) override;
  bool MitMausLosgelassen(const std::string& name, int64_t x, int64_t y) override;
  bool MitMausVerschoben(const std::string& name, int64_t x, int64_t y) override;
};

}  // namespace pixeltafel
