// Draws, hit-tests and prints arbitrary shapes and texts with arbitrary
// int64 coordinates (extremes included), and drives a surface with them.
// Any crash, sanitizer report or runaway loop is a finding.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <pixeltafel/Kreis.h>
#include <pixeltafel/Linie.h>
#include <pixeltafel/Malflaeche.h>
#include <pixeltafel/Punkt.h>
#include <pixeltafel/Rechteck.h>
#include <pixeltafel/Text.h>

#include "Leser.h"

namespace {

using namespace pixeltafel;

using fuzz::Leser;

// Written at namespace scope: a local one draws clang's "set but not used".
volatile size_t senke;

class Stumm : public MausInterface {
 public:
  bool MitMausAngeklickt(const std::string&, int64_t, int64_t) override { return true; }
  bool MitMausLosgelassen(const std::string&, int64_t, int64_t) override { return true; }
  bool MitMausVerschoben(const std::string&, int64_t, int64_t) override { return true; }
};

std::shared_ptr<Geo> Form(Leser& l) {
  switch (l.Byte() % 5) {
    case 0:
      return NewPunkt(l.Zahl(), l.Zahl());
    case 1:
      return NewKreis(l.Zahl(), l.Zahl(), l.Zahl());
    case 2:
      return NewLinie(l.Zahl(), l.Zahl(), l.Zahl(), l.Zahl());
    case 3:
      return NewRechteck(l.Zahl(), l.Zahl(), l.Zahl(), l.Zahl());
    default: {
      const int64_t x = l.Zahl();
      const int64_t y = l.Zahl();
      return NewText(x, y, l.Zeichen());
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  Leser l{daten, groesse};
  static auto mal = NewMalflaeche();
  static auto hoerer = std::make_shared<Stumm>();
  auto m = std::make_unique<Matrix>();
  size_t zaehler = 0;
  std::string text;
  while (l.n > 0 && zaehler++ < 32) {
    auto f = Form(l);
    f->Zeichnen(*m);
    for (int i = 0; i < 4; ++i) (void)f->IstEnthalten(l.Zahl(), l.Zahl());
    if (auto* k = dynamic_cast<Kreis*>(f.get())) text += k->String();
    if (auto* li = dynamic_cast<Linie*>(f.get())) text += li->String();
    if (auto* r = dynamic_cast<Rechteck*>(f.get())) text += r->String();
    if (auto* t = dynamic_cast<Text*>(f.get())) text += t->String() + std::to_string(t->Textlaenge());
    f->Verschieben(l.Zahl(), l.Zahl());
    f->Zeichnen(*m);
    // The same shape through the surface and its dispatch.
    const std::string name(1, static_cast<char>('a' + l.Byte() % 4));
    switch (l.Byte() % 8) {
      case 0:
        mal->Hinzu(f);
        break;
      case 1:
        mal->NeuesElementHinzu(hoerer, name, f);
        break;
      case 2:
        mal->VerschiebeObjektNach(hoerer.get(), name, l.Zahl(), l.Zahl());
        break;
      case 3:
        mal->LoescheObjekt(hoerer.get(), name);
        break;
      case 4:
        mal->Tapped({static_cast<float>(l.Zahl()), static_cast<float>(l.Zahl())});
        break;
      case 5:
        mal->Dragged({static_cast<float>(l.Zahl()), static_cast<float>(l.Zahl())});
        mal->DragEnd();
        break;
      case 6:
        mal->SetzeZoom(0.1f + static_cast<float>(l.Byte()) / 8.0f);
        break;
      default:
        mal->SetZeichnen(l.Byte() % 2 == 0);
        break;
    }
  }
  Kreis::setSymetricPixelCirle(l.Zahl(), l.Zahl(), l.Zahl(), l.Zahl(), *m);
  // The surface lives across inputs; wiped before its lists grow without
  // bound, else every rebuild redraws more shapes and a late input times out.
  if (mal->Klickbar().size() > 64 || mal->Objekte().size() > 64) mal->Abwischen();
  static std::vector<uint16_t> bild(37 * 41);
  mal->BildErzeugen(37, 41, bild.data());
  senke = text.size();  // keeps the text forms from being optimised away
  return 0;
}
