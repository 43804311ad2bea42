// Keys: the name of every key that reaches the program is written on the
// board, one below the other.
//
// Which keys arrive depends on the focus. At the start nothing has it: every
// key arrives, and a key held down arrives again and again, but not Tab and
// no key pressed with Control, Alt or Super. After a click on the board, the
// board has the focus: every key arrives once per press, those too. After a
// click into the zoom field, the field takes the keys and none arrive.
//
// A key's name is fixed by the key: "Left", "Space", "F1", "5" (on the main
// block or the keypad), "A" (with or without Shift), "LeftShift", ",".
#include <memory>
#include <string>

#include <pixeltafel/Pixeltafel.h>
#include <pixeltafel/Text.h>

using namespace pixeltafel;

class Tasten : public TastaturInterface {
 public:
  explicit Tasten(Pixeltafel& pt) : pt_(pt) { Kopf(); }

  // Runs on the UI event thread, once for every key that arrives.
  void TasteGedrueckt(const std::string& name) override {
    if (zeile_ == 28) {  // the page is full: start again at the top
      pt_.Abwischen();
      Kopf();
    }
    ++zeile_;
    pt_.Mal->Hinzu(NewText(20, 40 + 16 * zeile_, name));
    pt_.TextZeigen("Taste: " + name);
  }

 private:
  void Kopf() {
    zeile_ = 0;
    pt_.Mal->Hinzu(NewText(20, 30, "Gedrueckte Tasten:"));
  }

  Pixeltafel& pt_;
  int zeile_ = 0;  // the lines written on the page
};

void tasten(Pixeltafel& pt) {
  pt.TextZeigen("Druecke Tasten!");
  pt.WillTasteninfo(std::make_shared<Tasten>(pt));
}

int main() {
  NewPixeltafel(tasten);  // returns once the window is closed
  return 0;
}
