#include <pixeltafel/Geo.h>
