#include <pixeltafel/Punkt.h>
