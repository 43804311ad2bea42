// NewPixeltafel(f): the board in a real window, what a program links
// pixeltafel::pixeltafel for.
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include <pixeltafel/Pixeltafel.h>
#include <pixeltafel/tk/Plattform.h>
#include <pixeltafel/tk/glfw/GlfwAnzeige.h>

namespace pixeltafel {

std::shared_ptr<Pixeltafel> NewPixeltafel(std::function<void(Pixeltafel&)> f) {
  return NewPixeltafel(std::move(f), Optionen{}.titel);
}

std::shared_ptr<Pixeltafel> NewPixeltafel(std::function<void(Pixeltafel&)> f, std::string titel) {
  Optionen optionen{std::make_shared<tk::GlfwAnzeige>(), nullptr, std::move(titel)};
  // Any program records its session when asked from outside, without code
  // of its own for it.
  optionen.aufnahme = tk::Umgebung("PIXELTAFEL_AUFNAHME");
  auto tafel = NewPixeltafel(std::move(f), std::move(optionen));
  // A run function that threw has been reported, and the window stayed until
  // the user closed it. The program ends as a failed one, without code of
  // its own in main for it; std::exit flushes the output like a return.
  if (tafel && tafel->Abbruch()) std::exit(1);
  return tafel;
}

}  // namespace pixeltafel
