#include <pixeltafel/tk/Plattform.h>
