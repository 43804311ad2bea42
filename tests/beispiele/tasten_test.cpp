// Keys: each key that arrives is written on the board under the last one;
// the focus decides which keys arrive.
#include <memory>

#include <pixeltafel/Text.h>
#include <pixeltafel/tk/Tasten.h>

#include "beispiele/Beispielhilfe.h"

void tasten(pixeltafel::Pixeltafel& pt);  // examples/tasten.cpp

namespace {

using pixeltafel::tk::kControl;
using pixeltafel::tk::kShift;
using pixeltafel::tk::Taste;

// The texts on the board, top to bottom (in the order they were added).
std::vector<std::string> Zeilen(beispielhilfe::Brett& brett) {
  std::vector<std::string> zeilen;
  for (const auto& o : brett.Mal().Objekte()) {
    if (auto text = std::dynamic_pointer_cast<pixeltafel::Text>(o)) zeilen.push_back(text->Inhalt);
  }
  return zeilen;
}

TEST(Tasten, JedeTasteMitIhremNamen) {
  beispielhilfe::Brett brett(tasten);
  brett.WartenAufProgramm();
  auto& k = *brett.kopflos;
  EXPECT_EQ(Zeilen(brett), std::vector<std::string>{"Gedrueckte Tasten:"});

  k.Taste(Taste::Left);
  k.Taste(Taste::Zeichen, 0, "a");
  k.Taste(Taste::Zeichen, kShift, "b");  // Shift does not change the name
  k.Taste(Taste::F1);
  k.Taste(Taste::KP_5);
  k.Taste(Taste::Zeichen, 0, ",");
  k.Taste(Taste::Space);
  k.Abwarten();
  EXPECT_EQ(Zeilen(brett),
            (std::vector<std::string>{"Gedrueckte Tasten:", "Left", "A", "B", "F1", "5", ",", "Space"}));
  EXPECT_EQ(k.StatusText(), "Taste: Space");

  // The first line, "Left", in the rows 48 to 55 below the heading.
  EXPECT_TRUE(brett.Zeigt(20, 48,
                          {
                              "#..............##.....#....",
                              "#........##...#......###...",
                              "#......##..#..##......#....",
                              "#......####...#.......#....",
                              "#......#......#.......#....",
                              "######..####..#........##..",
                              "...........................",
                              "...........................",
                          }));
}

TEST(Tasten, DerFokusEntscheidetWasAnkommt) {
  beispielhilfe::Brett brett(tasten);
  brett.WartenAufProgramm();
  auto& k = *brett.kopflos;

  // Nothing has the focus: a held key comes again; Control chords do not.
  k.Taste(Taste::Right, 0, {}, false);
  k.Wiederholen(Taste::Right);
  k.Taste(Taste::LeftControl, kControl);
  k.Taste(Taste::Zeichen, kControl, "a");
  k.Taste(Taste::Tab);
  // A click on the board gives it the focus: one line per press, chords too.
  k.Tippen(300, 300);
  k.Taste(Taste::Down, 0, {}, false);
  k.Wiederholen(Taste::Down);
  k.Taste(Taste::Zeichen, kControl, "a");
  // The zoom field takes the keys.
  k.KlickInsFeld();
  k.Taste(Taste::Up);
  k.Abwarten();
  EXPECT_EQ(Zeilen(brett), (std::vector<std::string>{"Gedrueckte Tasten:", "Right", "Right", "Down", "A"}));
}

TEST(Tasten, EineVolleSeiteBeginntOben) {
  beispielhilfe::Brett brett(tasten);
  brett.WartenAufProgramm();
  auto& k = *brett.kopflos;
  for (int i = 0; i < 28; ++i) k.Taste(Taste::Zeichen, 0, "x");
  k.Abwarten();
  EXPECT_EQ(Zeilen(brett).size(), 29u);
  EXPECT_TRUE(brett.Mal().Zelle(20, 40 + 16 * 28 - 8));  // the last line's X, at row 480

  k.Taste(Taste::Zeichen, 0, "y");
  k.Abwarten();
  EXPECT_EQ(Zeilen(brett), (std::vector<std::string>{"Gedrueckte Tasten:", "Y"}));
  EXPECT_FALSE(brett.Mal().Zelle(20, 40 + 16 * 28 - 8));
}

}  // namespace
