#include <pixeltafel/MausInterface.h>
