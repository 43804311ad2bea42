// Taps, drags, drag ends, wheel steps and keys on the surface, checked as the
// sequence of listener calls they cause.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pixeltafel/Malflaeche.h>
#include <pixeltafel/Rechteck.h>
#include <pixeltafel/tk/Eingabefeld.h>

#include "hilfen/Raster.h"

namespace {

using namespace pixeltafel;
using hilfen::Aufnahme;
using Zeilen = std::vector<std::string>;

struct Dispatch : ::testing::Test {
  std::shared_ptr<Malflaeche> mal = NewMalflaeche();
  std::shared_ptr<Aufnahme> alt = std::make_shared<Aufnahme>();
  std::shared_ptr<Aufnahme> neu = std::make_shared<Aufnahme>();

  void SetUp() override {
    // Two overlapping rectangles; "alt" registered first.
    mal->NeuesRechteckInteraktiv(alt, "a", 10, 10, 20, 20);
    mal->NeuesRechteckInteraktiv(neu, "n", 20, 20, 20, 20);
  }
  static PunktEreignis P(float x, float y) { return {x, y}; }
};

TEST_F(Dispatch, TippenErreichtDieNeuesteFormUndMeldetIhreLage) {
  mal->Tapped(P(25, 25));
  EXPECT_EQ(neu->Abholen(), (Zeilen{"Angeklickt n 20 20", "Losgelassen n 20 20"}));
  EXPECT_TRUE(alt->Abholen().empty());
  mal->Tapped(P(12, 12));
  EXPECT_EQ(alt->Abholen(), (Zeilen{"Angeklickt a 10 10", "Losgelassen a 10 10"}));
  mal->Tapped(P(5, 5));  // nothing there
  mal->TappedSecondary(P(12, 12));
  EXPECT_TRUE(alt->Abholen().empty());
  EXPECT_TRUE(neu->Abholen().empty());
  EXPECT_FALSE(mal->Dragging());
}

TEST_F(Dispatch, TippenMeldetNachDemErstenAufrufDieNeueLage) {
  neu->nachAufruf = [this](const std::string& z) {
    if (z.rfind("Angeklickt", 0) == 0) mal->VerschiebeObjektNach(neu.get(), "n", 33, 44);
  };
  mal->Tapped(P(25, 25));
  EXPECT_EQ(neu->Abholen(), (Zeilen{"Angeklickt n 20 20", "Losgelassen n 33 44"}));
}

TEST_F(Dispatch, ZiehenMitZustimmungBehaeltDenGriffversatz) {
  mal->Dragged(P(25, 26));  // the earliest registered shape is asked
  EXPECT_EQ(alt->Abholen(), (Zeilen{"Angeklickt a 10 10"}));
  EXPECT_TRUE(neu->Abholen().empty());
  EXPECT_TRUE(mal->Dragging());
  EXPECT_EQ(mal->DragX(), 15);
  EXPECT_EQ(mal->DragY(), 16);
  EXPECT_EQ(mal->Selektiert()->Name, "a");
  EXPECT_EQ(mal->Klickbar()[0]->Objekt->GetX(), 10);  // no move at the start

  mal->Dragged(P(100, 120));
  mal->Dragged(P(-50.5f, 3));  // beyond the board: the offset is kept
  auto form = mal->Klickbar()[0]->Objekt;
  EXPECT_EQ(form->GetX(), -65);
  EXPECT_EQ(form->GetY(), -13);
  mal->DragEnd();
  mal->Tapped(P(-50.5f, 3));  // the tap after the drag is swallowed
  EXPECT_EQ(alt->Abholen(), (Zeilen{"Verschoben a 10 10", "Verschoben a 85 104", "Losgelassen a -65 -13"}));
  EXPECT_FALSE(mal->Dragging());
  mal->Tapped(P(35, 35));  // the next tap is dispatched normally
  EXPECT_EQ(neu->Abholen(), (Zeilen{"Angeklickt n 20 20", "Losgelassen n 20 20"}));
  EXPECT_FALSE(mal->Zelle(10, 10));  // the moves rebuilt the board
  EXPECT_TRUE(mal->Zelle(20, 20));
}

TEST_F(Dispatch, AbgelehnterStartFragtBeiJederBewegungNeu) {
  alt->antwortAngeklickt = false;
  mal->Dragged(P(25, 25));
  mal->Dragged(P(26, 25));
  mal->Dragged(P(12, 12));
  EXPECT_FALSE(mal->Dragging());
  mal->DragEnd();  // without a drag: nothing
  mal->Tapped(P(26, 25));
  EXPECT_EQ(alt->Abholen(), (Zeilen{"Angeklickt a 10 10", "Angeklickt a 10 10", "Angeklickt a 10 10"}));
  EXPECT_EQ(neu->Abholen(), (Zeilen{"Angeklickt n 20 20", "Losgelassen n 20 20"}));
  mal->Dragged(P(5, 5));  // nothing under the pointer
  EXPECT_TRUE(alt->Abholen().empty());
}

TEST_F(Dispatch, AbgelehnteBewegungUndAbgelehntesEnde) {
  mal->Dragged(P(12, 12));  // offset (2, 2)
  alt->antwortVerschoben = false;
  mal->Dragged(P(50, 50));
  EXPECT_EQ(mal->Klickbar()[0]->Objekt->GetX(), 10);
  alt->antwortVerschoben = true;
  mal->Dragged(P(60, 70));  // straight to the pointer, offset kept
  EXPECT_EQ(mal->Klickbar()[0]->Objekt->GetX(), 58);
  EXPECT_EQ(mal->Klickbar()[0]->Objekt->GetY(), 68);
  // A shape moved behind the drag is put back to the last accepted event at
  // the drag end - unless the listener refuses.
  mal->VerschiebeObjektNach(alt.get(), "a", 0, 0);
  alt->antwortLosgelassen = false;
  mal->DragEnd();
  EXPECT_EQ(mal->Klickbar()[0]->Objekt->GetX(), 0);
  alt->antwortLosgelassen = true;
  mal->DragEnd();
  EXPECT_EQ(mal->Klickbar()[0]->Objekt->GetX(), 58);
  EXPECT_EQ(mal->Klickbar()[0]->Objekt->GetY(), 68);
  EXPECT_TRUE(mal->Dragging());  // only the following tap ends it
  EXPECT_EQ(alt->Abholen(), (Zeilen{"Angeklickt a 10 10", "Verschoben a 10 10", "Verschoben a 10 10",
                                    "Losgelassen a 0 0", "Losgelassen a 0 0"}));
}

TEST_F(Dispatch, GeloeschterAusgewaehlterBleibtAusgewaehltBisZumWischen) {
  mal->Dragged(P(12, 12));
  mal->LoescheObjekt(alt.get(), "a");
  ASSERT_TRUE(mal->Selektiert());
  mal->Dragged(P(100, 100));
  EXPECT_EQ(alt->Abholen(), (Zeilen{"Angeklickt a 10 10", "Verschoben a 10 10"}));
  EXPECT_FALSE(mal->Zelle(98, 98));  // moved, but no longer drawn
  mal->Abwischen();
  EXPECT_FALSE(mal->Dragging());
  EXPECT_FALSE(mal->Selektiert());
}

TEST_F(Dispatch, ZoomBeimZeigen) {
  auto hoerer = std::make_shared<Aufnahme>();
  mal->Abwischen();
  mal->NeuerPunktInteraktiv(hoerer, "p50", 50, 25);
  mal->NeuerPunktInteraktiv(hoerer, "p6", 6, 6);
  mal->SetzeZoom(2.0f);
  mal->Tapped(P(101.9f, 50.0f));
  mal->SetzeZoom(1.5f);
  mal->Tapped(P(10.0f, 10.0f));
  EXPECT_EQ(hoerer->Abholen(), (Zeilen{"Angeklickt p50 50 25", "Losgelassen p50 50 25", "Angeklickt p6 6 6",
                                       "Losgelassen p6 6 6"}));
}

TEST_F(Dispatch, RadRuftDenAenderungshandlerDesZoomfelds) {
  auto feld = std::make_shared<tk::Eingabefeld>();
  Zeilen texte;
  feld->SetzeAenderung([&](const std::string& s) { texte.push_back(s); });
  mal->Scrolled({0, 10});  // no field yet: nothing
  mal->SetzeZoomfeld(feld);
  mal->Scrolled({0, 10});
  mal->Scrolled({0, -10});
  mal->Scrolled({5, 0});
  mal->Scrolled({0, 0.25f});
  EXPECT_EQ(texte, (Zeilen{"minus", "plus", "plus", "minus"}));
  EXPECT_EQ(feld->Text(), "");  // the field is not typed into
}

TEST_F(Dispatch, TastenUeberEineMomentaufnahmeDerListe) {
  auto erster = std::make_shared<Aufnahme>();
  auto spaeter = std::make_shared<Aufnahme>();
  Zeilen reihenfolge;
  mal->WillTasteninfo(erster);
  mal->WillTasteninfo(erster);  // added twice: called twice
  erster->nachAufruf = [&](const std::string& z) {
    reihenfolge.push_back("erster " + z);
    if (reihenfolge.size() == 1) mal->WillTasteninfo(spaeter);
  };
  spaeter->nachAufruf = [&](const std::string& z) { reihenfolge.push_back("spaeter " + z); };
  mal->KeyDown("Up");
  mal->taste("Left");
  EXPECT_EQ(reihenfolge, (Zeilen{"erster Taste Up", "erster Taste Up", "erster Taste Left",
                                 "erster Taste Left", "spaeter Taste Left"}));
}

TEST_F(Dispatch, HoererDuerfenDieFlaecheBenutzen) {
  // The listeners run without the board lock: calling back must not hang.
  alt->nachAufruf = [this](const std::string&) {
    mal->NeuesRechteck(1, 1, 2, 2);
    mal->LoescheObjekt(neu.get(), "n");
    (void)mal->Klickbar();
  };
  mal->Dragged(P(12, 12));
  mal->Dragged(P(13, 13));
  mal->DragEnd();
  mal->Tapped(P(13, 13));
  mal->Tapped(P(13, 13));
  EXPECT_EQ(alt->Abholen().size(), 5u);
  EXPECT_EQ(mal->Klickbar().size(), 1u);
}

}  // namespace
