/*
 * Lets a display that needs no warm-up inherit a wait that returns at once.
 */
#include <pixeltafel/tk/Anzeige.h>

namespace pixeltafel::tk {

Anzeige::~Anzeige() = default;

void Anzeige::AufwaermenAbwarten(std::stop_token /*halt*/) {}

}  // namespace pixeltafel::tk
