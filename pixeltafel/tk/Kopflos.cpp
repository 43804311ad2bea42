#include <pixeltafel/tk/Kopflos.h>
