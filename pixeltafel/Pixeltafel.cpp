#include <pixeltafel/Pixeltafel.h>
