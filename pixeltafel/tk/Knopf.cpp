#include <pixeltafel/tk/Knopf.h>
