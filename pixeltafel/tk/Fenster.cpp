#include <pixeltafel/tk/Fenster.h>
