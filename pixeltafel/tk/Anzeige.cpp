#include <pixeltafel/tk/Anzeige.h>

namespace pixeltafel::tk {

Anzeige::~Anzeige() = default;

}  // namespace pixeltafel::tk
