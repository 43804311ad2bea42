// A test fixture shared by the surface's tests: a surface with a raster whose
// refresh marks the test reads and clears, and a recording mouse listener.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <pixeltafel/Malflaeche.h>
#include <pixeltafel/Matrix.h>
#include <pixeltafel/tk/Raster.h>

#include "hilfen/Raster.h"

namespace hilfen {

struct Flaeche : ::testing::Test {
  std::shared_ptr<pixeltafel::Malflaeche> mal = pixeltafel::NewMalflaeche();
  std::shared_ptr<pixeltafel::tk::Raster> raster = std::make_shared<pixeltafel::tk::Raster>(
      [this](int x, int y, int w, int h) { return mal->zeichnen(x, y, w, h); },
      [this](int w, int h, uint16_t* b, bool ganz) { return mal->BildAktualisieren(w, h, b, ganz); });
  std::shared_ptr<Aufnahme> hoerer = std::make_shared<Aufnahme>();
  std::vector<uint16_t> bild;

  void SetUp() override {
    mal->SetzeRaster(raster);
    Abholen();
  }
  // The background is process-wide: the next test starts from a white one.
  void TearDown() override { std::make_unique<pixeltafel::Matrix>()->SetzeHintergrund(); }

  // Whether a repaint was asked for since the last call; clears the mark.
  bool Abholen() {
    const bool markiert = raster->Markiert();
    raster->Erzeugen(4, 4, bild);
    return markiert;
  }
};

}  // namespace hilfen
