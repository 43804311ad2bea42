// NewPixeltafel(f): the board in the page, what a program built for the
// browser links pixeltafel::pixeltafel for.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <pixeltafel/Pixeltafel.h>
#include <pixeltafel/Warten.h>
#include <pixeltafel/tk/browser/BrowserAnzeige.h>

namespace pixeltafel {

std::shared_ptr<Pixeltafel> NewPixeltafel(std::function<void(Pixeltafel&)> f) {
  return NewPixeltafel(std::move(f), Optionen{}.titel);
}

std::shared_ptr<Pixeltafel> NewPixeltafel(std::function<void(Pixeltafel&)> f, std::string titel) {
  // NewPixeltafel and main() never return in a page (their stack is unwound),
  // so the user task's own hold on the board is the last one. A run function
  // that returns (it set up listeners, started the clock) must not end that
  // hold: the board would go while the page still shows it. So in a page the
  // user task stays, asleep, until the board's end, as a run function that
  // throws is held by the board itself.
  auto anzeige = std::make_shared<tk::BrowserAnzeige>();
  auto bisZumEnde = [f = std::move(f)](Pixeltafel& pt) {
    if (f) f(pt);
    SchlafenMitHalt(pt.Ende());
  };
  auto tafel = NewPixeltafel(std::move(bisZumEnde), Optionen{anzeige, nullptr, std::move(titel)});
  // Reached only where the display could not open (its loop never returns):
  // the board closed at once, and how the run function took that is said
  // with its cause, once it has ended.
  if (tafel) {
    const auto abbruch = tafel->Abbruch();
    std::fprintf(stderr, "Pixeltafel: the page could not show the board; the run function %s\n",
                 abbruch ? ("threw (" + *abbruch + ")").c_str() : "ended as the board closed");
  }
  return tafel;
}

}  // namespace pixeltafel
