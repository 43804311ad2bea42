#include <pixeltafel/tk/Tasten.h>
