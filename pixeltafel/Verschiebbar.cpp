#include <pixeltafel/Verschiebbar.h>

#include <pixeltafel/Kreis.h>
#include <pixeltafel/Linie.h>
#include <pixeltafel/Rechteck.h>
#include <pixeltafel/Text.h>

namespace pixeltafel {

namespace {

// The text form of a shape. The derived shapes are tested before Punkt,
// since each of them is a Punkt too.
std::string FormText(const Geo* g) {
  if (const auto* k = dynamic_cast<const Kreis*>(g)) return k->String();
  if (const auto* l = dynamic_cast<const Linie*>(g)) return l->String();
  if (const auto* r = dynamic_cast<const Rechteck*>(g)) return r->String();
  if (const auto* t = dynamic_cast<const Text*>(g)) return t->String();
  if (const auto* p = dynamic_cast<const Punkt*>(g)) {
    return geo::Textform("Punkt: ", {p->X, p->Y});
  }
  return "Geo";
}

}  // namespace

std::string Verschiebbar::String() const {
  return "Verschiebbar: " + Name + " " + FormText(Objekt.get()) + " MausInterface";
}

std::shared_ptr<Verschiebbar> NewVerschiebbar(std::shared_ptr<Geo> objekt, std::string name,
                                              std::shared_ptr<MausInterface> empfaenger) {
  return std::make_shared<Verschiebbar>(std::move(objekt), std::move(name), std::move(empfaenger));
}

}  // namespace pixeltafel
