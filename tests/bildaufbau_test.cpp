// The surface's picture kept up to date by doing only what changed: a
// rebuild restores only the cells that shapes set since the last one, and
// the raster's image is made again only in the rows that may have changed.
// Whatever the changes, both must equal what is made afresh.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <pixeltafel/Malflaeche.h>
#include <pixeltafel/Matrix.h>
#include <pixeltafel/Punkt.h>

#include "hilfen/Flaeche.h"
#include "hilfen/Raster.h"

namespace {

using namespace pixeltafel;
using Flaeche = hilfen::Flaeche;
using hilfen::SchwarzeZellen;

// Over random changes the matrix must always equal background + every shape
// drawn afresh, and the image a whole new one.
TEST_F(Flaeche, NeuaufbauUndBildGleichFrischGezeichnet) {
  uint64_t zufall = 12345;
  auto z = [&](int64_t n) {
    zufall = zufall * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<int64_t>((zufall >> 33) % static_cast<uint64_t>(n));
  };
  class Eigene : public Punkt {  // an unknown shape type
   public:
    using Punkt::Punkt;
    void Zeichnen(Matrix& m) const override {
      for (int64_t i = 0; i < 5; ++i) m.setzePunkt(X + i, Y);
    }
  };
  std::vector<std::shared_ptr<Geo>> eigene;
  for (int runde = 0; runde < 400; ++runde) {
    const std::string name = hilfen::Name("n", z(6));
    const int64_t x = z(460) - 30, y = z(560) - 30;
    switch (z(13)) {
      case 0:
        mal->NeuerKreisInteraktiv(hoerer, name, x, y, z(30) - 2);
        break;
      case 1:
        mal->NeuesRechteckInteraktiv(hoerer, name, x, y, z(60) - 10, z(60) - 10);
        break;
      case 2:
        mal->NeueLinieInteraktiv(hoerer, name, x, y, z(460) - 30, z(560) - 30);
        break;
      case 3:
        mal->NeuerTextInteraktiv(hoerer, name, x, y, "Rekord: " + std::to_string(runde));
        break;
      case 4:
        mal->NeuerPunktInteraktiv(hoerer, name, x, y);
        break;
      case 5:
        mal->VerschiebeObjektNach(hoerer.get(), name, x, y);
        break;
      case 6:
        mal->LoescheObjekt(hoerer.get(), name);
        break;
      case 7:
        // Rarely: while one is on the board every rebuild is whole, and
        // a shape that reports too small an area would go unnoticed.
        if (z(4) == 0) mal->Hinzu(std::make_shared<Eigene>(x, y));
        break;
      case 8:
        mal->SetZeichnen(z(2) == 0);
        // Drawing off: the matrix is the background alone, though the
        // window goes on showing the last picture until the repaint below.
        if (!mal->Zeichnen()) {
          ASSERT_EQ(SchwarzeZellen(mal->MatrixKopie()), SchwarzeZellen(*NewMatrix())) << "round " << runde;
        }
        break;
      case 9:
        if (z(8) == 0) mal->SetzeHintergrund();
        break;
      case 10:
        if (z(3) == 0) mal->Abwischen();  // which also takes the unknown shapes away
        break;
      case 11:
        mal->SetzeZoom(std::array{1.0f, 2.0f, 0.5f, 1.5f}[static_cast<size_t>(z(4))]);
        break;
      default: {
        // Moved behind the surface's back: only a rebuild shows it.
        auto k = mal->Klickbar();
        if (!k.empty()) {
          auto l = mal->Sperren();
          k[static_cast<size_t>(z(static_cast<int64_t>(k.size())))]->Objekt->Verschieben(z(21) - 10,
                                                                                         z(21) - 10);
        }
      }
    }
    // The raster's image, brought up to date (a repaint: operations with
    // drawing off ask for none), against a whole new one; now and then at
    // another size.
    const int w = z(20) == 0 ? 300 : 408;
    const int h = z(20) == 0 ? 380 : 508;
    mal->Repaint();
    raster->Erzeugen(w, h, bild);
    std::vector<uint16_t> ganz(static_cast<size_t>(w) * static_cast<size_t>(h));
    mal->BildErzeugen(w, h, ganz.data());
    ASSERT_TRUE(bild == ganz) << "round " << runde << ", image " << w << " x " << h;
    // Once repainted, the window shows the matrix.
    auto gezeigt = std::make_unique<Matrix>();
    mal->BildKopieren(*gezeigt);
    ASSERT_EQ(SchwarzeZellen(*gezeigt), SchwarzeZellen(mal->MatrixKopie())) << "round " << runde;
    if (z(3) != 0) continue;
    mal->NeuZeichen();
    auto soll = NewMatrix();
    for (const auto& o : mal->Objekte()) o->Zeichnen(*soll);
    for (const auto& v : mal->Klickbar()) v->Objekt->Zeichnen(*soll);
    ASSERT_EQ(SchwarzeZellen(mal->MatrixKopie()), SchwarzeZellen(*soll)) << "round " << runde;
  }
}

}  // namespace
