#include <pixeltafel/tk/Raster.h>
