#include <pixeltafel/Linie.h>
