// Draws, hit-tests and prints arbitrary shapes and texts with arbitrary
// int64 coordinates (extremes included), and drives a surface with them.
// Any crash, sanitizer report or runaway loop is a finding.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <pixeltafel/Kreis.h>
#include <pixeltafel/Linie.h>
#include <pixeltafel/Malflaeche.h>
#include <pixeltafel/Punkt.h>
#include <pixeltafel/Rechteck.h>
#include <pixeltafel/Text.h>

namespace {

using namespace pixeltafel;

// Reads the input front to back; past its end every value is 0.
struct Leser {
  const uint8_t* d;
  size_t n;
  uint8_t Byte() {
    if (n == 0) return 0;
    --n;
    return *d++;
  }
  // Small values, board-sized values and the extremes all turn up often.
  int64_t Zahl() {
    switch (Byte() % 6) {
      case 0:
        return static_cast<int8_t>(Byte());
      case 1:
        return static_cast<int16_t>(Byte() | (Byte() << 8)) % 700;
      case 2:
        return std::numeric_limits<int64_t>::min() + Byte();
      case 3:
        return std::numeric_limits<int64_t>::max() - Byte();
      case 4:
        return (int64_t{1} << 20) + static_cast<int8_t>(Byte());
      default: {
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v = (v << 8) | Byte();
        int64_t s;
        std::memcpy(&s, &v, sizeof s);
        return s;
      }
    }
  }
  std::string Zeichen() {
    std::string s(Byte() % 24, ' ');
    for (char& c : s) c = static_cast<char>(Byte());
    return s;
  }
};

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
  if (mal->Klickbar().size() > 64) mal->Abwischen();
  static std::vector<uint16_t> bild(37 * 41);
  mal->BildErzeugen(37, 41, bild.data());
  static volatile size_t senke;
  senke = text.size();  // keeps the text forms from being optimised away
  return 0;
}
