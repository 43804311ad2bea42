#include <pixeltafel/Matrix.h>
