#include "hilfen/Raster.h"
