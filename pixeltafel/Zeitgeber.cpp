#include <pixeltafel/Zeitgeber.h>
