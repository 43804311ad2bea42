#include <pixeltafel/TastaturInterface.h>
