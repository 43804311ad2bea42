#include <pixeltafel/Malflaeche.h>
