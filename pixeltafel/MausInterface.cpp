#include <pixeltafel/MausInterface.h>

namespace pixeltafel {

// Out of line so the vtable lives in one translation unit.
MausInterface::~MausInterface() = default;

bool MausAdapter::MitMausAngeklickt(const std::string&, int64_t, int64_t) { return false; }
bool MausAdapter::MitMausLosgelassen(const std::string&, int64_t, int64_t) { return true; }
bool MausAdapter::MitMausVerschoben(const std::string&, int64_t, int64_t) { return true; }

}  // namespace pixeltafel
