// The smallest program with the real window, the way a user starts one.
#include <pixeltafel/Pixeltafel.h>

int main() {
  pixeltafel::NewPixeltafel([](pixeltafel::Pixeltafel& pt) {
    pt.TextZeigen("Hallo");
    pt.NeuesRechteck(10, 10, 100, 50);
  });
}
