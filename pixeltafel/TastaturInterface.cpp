#include <pixeltafel/TastaturInterface.h>

namespace pixeltafel {

// Out of line so the vtable lives in one translation unit.
TastaturInterface::~TastaturInterface() = default;

}  // namespace pixeltafel
