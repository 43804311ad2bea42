// The surface hammered from the threads that reach it in the program: the
// user task, the UI event thread (with listeners that call back into the
// surface), the window loop (wheel and zoom) and the drawing thread. Run
// under ThreadSanitizer this must be clean; in every build it must finish,
// and at rest the board must show exactly the shapes that remained.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <pixeltafel/Kreis.h>
#include <pixeltafel/Malflaeche.h>
#include <pixeltafel/Rechteck.h>
#include <pixeltafel/Text.h>
#include <pixeltafel/tk/Eingabefeld.h>
#include <pixeltafel/tk/Raster.h>

#include "hilfen/Raster.h"

namespace {

using namespace pixeltafel;

TEST(Nebenlaeufig, FlaecheVonVielenFaeden) {
  auto mal = NewMalflaeche();
  auto raster = std::make_shared<tk::Raster>(
      [&](int x, int y, int w, int h) { return mal->zeichnen(x, y, w, h); },
      [&](int w, int h, uint16_t* b, bool ganz) { return mal->BildAktualisieren(w, h, b, ganz); });
  std::atomic<int> geweckt{0};
  raster->SetzeWecker([&] { geweckt.fetch_add(1, std::memory_order_relaxed); });
  mal->SetzeRaster(raster);
  auto feld = std::make_shared<tk::Eingabefeld>();
  feld->SetzeAenderung([&](const std::string& s) {
    float z = mal->Zoom();
    z = s == "plus" ? z + 0.1f : z - 0.1f;
    mal->SetzeZoom(z < 0.1f ? 2.0f : (z > 3.0f ? 0.5f : z));
  });
  mal->SetzeZoomfeld(feld);

  // Listeners that do what the game's do: change the surface from inside.
  auto hoerer = std::make_shared<hilfen::Aufnahme>();
  std::atomic<int> zaehler{0};
  hoerer->nachAufruf = [&](const std::string&) {
    const int n = zaehler.fetch_add(1, std::memory_order_relaxed);
    mal->NeuerPunktInteraktiv(hoerer, hilfen::Name("h", n % 5), n % 400, n % 500);
    if (n % 3 == 0) mal->LoescheObjekt(hoerer.get(), hilfen::Name("h", (n + 2) % 5));
    (void)hoerer->Abholen();
  };
  mal->WillTasteninfo(hoerer);

  constexpr int kRunden = 300;
  std::atomic<bool> fertig{false};
  std::vector<std::thread> faeden;
  faeden.emplace_back([&] {  // the user task
    for (int i = 0; i < kRunden; ++i) {
      mal->SetZeichnen(false);
      for (int j = 0; j < 5; ++j) {
        mal->NeuerKreisInteraktiv(hoerer, hilfen::Name("k", j), i % 300, j * 50, 6);
        mal->VerschiebeObjektNach(hoerer.get(), hilfen::Name("k", j), (i * 7) % 400, j * 60);
      }
      mal->SetZeichnen(true);
      mal->NeuesRechteck(i % 400, 10, 20, 10);
      mal->Hinzu(NewText(10, 20, "Rekord: " + std::to_string(i)));
      mal->LoescheObjekt(hoerer.get(), hilfen::Name("k", i % 5));
      if (i % 50 == 0) mal->Abwischen();
      if (i % 100 == 0) mal->WillTasteninfo(hoerer);
    }
  });
  faeden.emplace_back([&] {  // the UI event thread
    for (int i = 0; i < kRunden; ++i) {
      const float x = static_cast<float>((i * 13) % 400);
      mal->Dragged({x, 30});
      mal->Dragged({x + 5, 35});
      mal->DragEnd();
      mal->Tapped({x, 30});
      mal->Tapped({static_cast<float>(i % 400), 60});
      mal->KeyDown("Up");
    }
  });
  faeden.emplace_back([&] {  // the window loop: wheel steps
    for (int i = 0; i < kRunden; ++i) mal->Scrolled({0, i % 2 ? 10.0f : -10.0f});
  });
  faeden.emplace_back([&] {  // the drawing thread
    std::vector<uint16_t> bild;
    int runden = 0;
    while (!fertig.load() || runden < 3) {
      raster->Refresh();
      raster->Erzeugen(408, 508 + runden % 2, bild);
      if (runden % 16 == 0) (void)mal->zeichnen(runden % 408, 3, 408, 508);
      ++runden;
    }
  });
  faeden.emplace_back([&] {  // a reader of snapshots and the background
    for (int i = 0; i < kRunden; ++i) {
      (void)mal->Klickbar();
      (void)mal->Zelle(i % 400, 10);
      if (i % 60 == 0) {
        auto m = NewMatrix();
        m->SetzeHintergrund();
      }
    }
  });
  for (size_t i = 0; i < 5; ++i) {
    if (i == 3) continue;
    faeden[i].join();
  }
  fertig.store(true);
  faeden[3].join();
  EXPECT_GT(geweckt.load(), 0);
  EXPECT_GT(zaehler.load(), 0);

  // At rest the board must show exactly the background and every shape that
  // remained. The user task switched drawing on last, and every change since
  // was drawn at once, so the matrix as left must already be that picture.
  ASSERT_TRUE(mal->Zeichnen());
  // The plain shapes since the last wipe (in round 250): a rectangle and a
  // record text for each of rounds 251 to 299. Nothing else adds or removes
  // plain shapes.
  const auto objekte = mal->Objekte();
  ASSERT_EQ(objekte.size(), 2u * 49u);
  // Each of those rounds registered five circles and deleted one of them.
  const auto klickbar = mal->Klickbar();
  const auto kreise = std::count_if(klickbar.begin(), klickbar.end(), [](const auto& v) {
    return v->Name.size() == 2 && v->Name[0] == 'k' && dynamic_cast<const Kreis*>(v->Objekt.get());
  });
  EXPECT_EQ(kreise, 4 * 49);

  auto soll = std::make_unique<Matrix>();
  BasisKopieren(*soll);
  for (int i = 251; i < kRunden; ++i) {
    NewRechteck(i % 400, 10, 20, 10)->Zeichnen(*soll);
    NewText(10, 20, "Rekord: " + std::to_string(i))->Zeichnen(*soll);
  }
  for (const auto& v : klickbar) v->Objekt->Zeichnen(*soll);
  EXPECT_TRUE(hilfen::GleicheZellen(mal->MatrixKopie(), *soll))
      << "as left by the threads, against a fresh drawing";
  // A rebuild from the lists gives the same picture.
  mal->NeuZeichen();
  EXPECT_TRUE(hilfen::GleicheZellen(mal->MatrixKopie(), *soll)) << "after a rebuild, against a fresh drawing";

  std::make_unique<Matrix>()->SetzeHintergrund();
}

}  // namespace
