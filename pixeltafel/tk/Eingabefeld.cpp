#include <pixeltafel/tk/Eingabefeld.h>
