#include <pixeltafel/MausInterface.h>

namespace pixeltafel {

// Out of line so the vtable lives in one translation unit.
MausInterface::~MausInterface() = default;

}  // namespace pixeltafel
