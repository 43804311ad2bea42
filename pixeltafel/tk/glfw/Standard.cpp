// NewPixeltafel(f): the board in a real window, what a program links
// pixeltafel::pixeltafel for.
#include <memory>
#include <utility>

#include <pixeltafel/Pixeltafel.h>
#include <pixeltafel/tk/glfw/GlfwAnzeige.h>

namespace pixeltafel {

std::shared_ptr<Pixeltafel> NewPixeltafel(std::function<void(Pixeltafel&)> f) {
  return NewPixeltafel(std::move(f), Optionen{std::make_shared<tk::GlfwAnzeige>(), nullptr});
}

}  // namespace pixeltafel
