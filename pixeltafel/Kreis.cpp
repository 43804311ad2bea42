#include <pixeltafel/Kreis.h>
