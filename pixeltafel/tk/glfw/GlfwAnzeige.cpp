#include <pixeltafel/tk/glfw/GlfwAnzeige.h>
