#include <pixeltafel/tk/Anzeige.h>
#include <pixeltafel/tk/Ereignisse.h>

namespace pixeltafel::tk {

Anzeige::~Anzeige() = default;
Leinwandobjekt::~Leinwandobjekt() = default;

}  // namespace pixeltafel::tk
