/*
 * Defines the interfaces' virtual destructors out of line, in one translation unit.
 */
#include <pixeltafel/Leinwand.h>

namespace pixeltafel {

Leinwandobjekt::~Leinwandobjekt() = default;
Bildanzeige::~Bildanzeige() = default;
Zoomeingabe::~Zoomeingabe() = default;

}  // namespace pixeltafel
