// A registered shape: shape, name and mouse listener.
#pragma once

#include <memory>
#include <string>

#include <pixeltafel/Geo.h>
#include <pixeltafel/MausInterface.h>

namespace pixeltafel {

/// A record of the surface's registry. Its fields never change after
/// construction; the shape's position changes through the shape. It is
/// addressed by (listener object, name): listeners compare by identity,
/// names byte for byte.
class Verschiebbar {
 public:
  const std::shared_ptr<Geo> Objekt;
  const std::string Name;
  const std::shared_ptr<MausInterface> Empfaenger;

  Verschiebbar(std::shared_ptr<Geo> objekt, std::string name, std::shared_ptr<MausInterface> empfaenger)
      : Objekt(std::move(objekt)), Name(std::move(name)), Empfaenger(std::move(empfaenger)) {}

  /// True when this record has listener `m` and name `s`.
  bool Passt(const MausInterface* m, const std::string& s) const {
    return Empfaenger.get() == m && Name == s;
  }

  /// "Verschiebbar: NAME SHAPE LISTENER". A shape is shown by its String()
  /// (Kreis, Linie, Rechteck, Text); a Punkt as "Punkt: X Y"; any other shape
  /// as "Geo". A listener has no text form of its own and shows as
  /// "MausInterface".
  std::string String() const;

  /// Same shape object, equal names, same listener object.
  friend bool operator==(const Verschiebbar& a, const Verschiebbar& b) {
    return a.Objekt == b.Objekt && a.Name == b.Name && a.Empfaenger == b.Empfaenger;
  }
};

std::shared_ptr<Verschiebbar> NewVerschiebbar(std::shared_ptr<Geo> objekt, std::string name,
                                              std::shared_ptr<MausInterface> empfaenger);

}  // namespace pixeltafel
