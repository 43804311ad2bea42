// Painting: drag the pen, the small circle, and it leaves a line behind.
// Space starts a new page. B keeps the page as a picture (malen.png); F
// starts a film of the painting (malen.gif), and F again ends it. In a web
// page both files arrive as downloads.
#include <cstdint>
#include <memory>
#include <string>

#include <pixeltafel/Pixeltafel.h>
#include <pixeltafel/Text.h>

using namespace pixeltafel;

class Stift : public MausInterface, public TastaturInterface, public std::enable_shared_from_this<Stift> {
 public:
  static constexpr int64_t R = 3;  // the pen's radius

  explicit Stift(Pixeltafel& pt) : pt_(pt) {}

  // A clean page with the pen in the middle. While drawing is off, wiping and
  // adding only change the board's lists; switching it on draws the new page
  // in one go.
  void NeuesBlatt() {
    pt_.StoppeZeichnen();
    pt_.Abwischen();
    pt_.Mal->Hinzu(NewText(10, 490, "Leertaste: neues Blatt"));
    pt_.NeuerKreisInteraktiv(shared_from_this(), "stift", 200 - R, 250 - R, R);
    pt_.StarteZeichnen();
  }

  // The listener hears where the pen is (the top-left corner of its circle),
  // before each step of the drag; true lets the step happen. A tap calls
  // MitMausAngeklickt, then MitMausLosgelassen: it paints a dot.
  bool MitMausAngeklickt(const std::string&, int64_t x, int64_t y) override {
    x_ = x;
    y_ = y;
    return true;
  }
  bool MitMausVerschoben(const std::string&, int64_t x, int64_t y) override {
    Strich(x, y);
    return true;
  }
  bool MitMausLosgelassen(const std::string&, int64_t x, int64_t y) override {
    Strich(x, y);
    return true;
  }

  void TasteGedrueckt(const std::string& taste) override {
    if (taste == "Space") NeuesBlatt();
    if (taste == "B") {
      // One call saves the board as it is now, one pixel per cell.
      pt_.TextZeigen(pt_.SpeichereBild("malen.png") ? "Bild: malen.png" : "Bild ging nicht");
    }
    if (taste == "F") {
      // Between the two calls every change of the board becomes a frame.
      if (!pt_.AufnahmeLaeuft()) {
        pt_.TextZeigen(pt_.StarteAufnahme("malen.gif") ? "Film läuft (F: Ende)" : "Film ging nicht");
      } else {
        pt_.TextZeigen(pt_.BeendeAufnahme() ? "Film: malen.gif" : "Film ging nicht");
      }
    }
  }

 private:
  // A plain line from where the pen was to where it is, centre to centre.
  // Plain shapes are drawn and nothing more: the mouse never reaches them.
  void Strich(int64_t x, int64_t y) {
    pt_.NeueLinie(x_ + R, y_ + R, x + R, y + R);
    x_ = x;
    y_ = y;
  }

  Pixeltafel& pt_;
  int64_t x_ = 0, y_ = 0;  // where the pen was last heard of
};

void malen(Pixeltafel& pt) {
  auto stift = std::make_shared<Stift>(pt);
  pt.TextZeigen("Zieh den Stift!");
  stift->NeuesBlatt();
  pt.WillTasteninfo(stift);
}

int main() {
  NewPixeltafel(malen);  // returns once the window is closed
  return 0;
}
