#include <pixeltafel/Text.h>
