#include <pixeltafel/tk/Anzeige.h>
