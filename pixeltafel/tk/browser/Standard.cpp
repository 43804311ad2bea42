// NewPixeltafel(f): the board in the page, what a program built for the
// browser links pixeltafel::pixeltafel for.
#include <memory>
#include <utility>

#include <pixeltafel/Pixeltafel.h>
#include <pixeltafel/tk/browser/BrowserAnzeige.h>

namespace pixeltafel {

std::shared_ptr<Pixeltafel> NewPixeltafel(std::function<void(Pixeltafel&)> f) {
  tk::Vorwaermen();
  return NewPixeltafel(std::move(f), Optionen{std::make_shared<tk::BrowserAnzeige>(), nullptr});
}

}  // namespace pixeltafel
