// The examples' tests compile each example whole, its main renamed. That main
// asks for NewPixeltafel(f), which in a program opens the real window. The
// tests never call it; this stand-in on the headless display satisfies the
// reference, so the tests link no window library, as a program's own tests
// should not.
#include <functional>
#include <memory>
#include <utility>

#include <pixeltafel/Pixeltafel.h>
#include <pixeltafel/tk/Kopflos.h>

namespace pixeltafel {

std::shared_ptr<Pixeltafel> NewPixeltafel(std::function<void(Pixeltafel&)> f) {
  return NewPixeltafel(std::move(f), Optionen{std::make_shared<tk::Kopflos>(), nullptr});
}

}  // namespace pixeltafel
