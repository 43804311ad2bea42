// The key listener.
#pragma once

#include <string>

namespace pixeltafel {

/// Receives the name of every key that reaches the board ("Left", "A", "F1",
/// ...; see tk/Tasten.h). Called on the UI event thread without the board
/// lock held.
class TastaturInterface {
 public:
  virtual ~TastaturInterface();
  virtual void TasteGedrueckt(const std::string& text) = 0;
};

}  // namespace pixeltafel
