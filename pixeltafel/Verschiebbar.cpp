#include <pixeltafel/Verschiebbar.h>
