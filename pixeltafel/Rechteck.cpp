#include <pixeltafel/Rechteck.h>
