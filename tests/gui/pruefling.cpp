// The program the real-window tests drive (tests/gui/lib.sh): three shapes to
// drag with the mouse, the name of the last key pressed, the clock, and a ball
// that Space sets rolling. Every event it hears, and every new zoom, is
// printed as one line on standard output, which is how the tests follow it.
// Started as "pruefling wirft", its run function throws once it has set the
// board up, instead of running on (tests/gui/wurf_test.sh).
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include <pixeltafel/Pixeltafel.h>

using namespace pixeltafel;

// One object listens to the mouse (for the registered shapes) and the keys.
class Pruefling : public MausInterface,
                  public TastaturInterface,
                  public std::enable_shared_from_this<Pruefling> {
 public:
  explicit Pruefling(Pixeltafel& pt) : pt_(pt) {}

  // Answering true lets the shape be dragged.
  bool MitMausAngeklickt(const std::string& name, int64_t x, int64_t y) override {
    Melden("Angeklickt: " + name, x, y);
    return true;
  }
  bool MitMausVerschoben(const std::string& name, int64_t x, int64_t y) override {
    Melden("Verschoben: " + name, x, y);
    return true;
  }
  bool MitMausLosgelassen(const std::string& name, int64_t x, int64_t y) override {
    Melden("Losgelassen: " + name, x, y);
    return true;
  }

  void TasteGedrueckt(const std::string& text) override {
    std::cout << "Taste: " << text << std::endl;
    // The text shows the last key: remove it and register it anew.
    pt_.LoescheObjekt(this, "taste");
    pt_.NeuerTextInteraktiv(shared_from_this(), "taste", 10, 490, "Taste: " + text);
    if (text == "Space") rollen_ = !rollen_;
  }

  // The program's own work: while rolling, the ball crosses the board. It
  // also reports each new zoom.
  void Laufen() {
    int64_t x = 10;
    float zoom = pt_.Zoom();
    for (;;) {
      pt_.Pause(20);  // throws TafelGeschlossen once the window is closed
      if (pt_.Zoom() != zoom) {
        zoom = pt_.Zoom();
        std::printf("Zoom: %.1f\n", zoom);
        std::fflush(stdout);
      }
      if (!rollen_) continue;
      x = x >= 380 ? 10 : x + 2;
      pt_.VerschiebeObjektNach(this, "ball", x, 420);
    }
  }

 private:
  static void Melden(const std::string& was, int64_t x, int64_t y) {
    std::cout << was << " " << x << " " << y << std::endl;  // endl: the line shows at once
  }

  Pixeltafel& pt_;
  std::atomic<bool> rollen_{false};
};

int main(int argc, char** argv) {
  const bool wirft = argc > 1 && std::string(argv[1]) == "wirft";
  NewPixeltafel([wirft](Pixeltafel& pt) {
    auto b = std::make_shared<Pruefling>(pt);
    pt.WillTasteninfo(b);
    pt.NeuesRechteckInteraktiv(b, "kasten", 40, 40, 60, 40);
    pt.NeuerKreisInteraktiv(b, "kreis", 160, 60, 25);
    pt.NeuerTextInteraktiv(b, "hallo", 260, 90, "Hallo!");
    pt.NeuerKreisInteraktiv(b, "ball", 10, 420, 8);
    pt.NeueLinie(0, 440, 399, 440);
    pt.TextZeigen("Zieh mich!");
    pt.StarteUhr();
    std::cout << "Bereit" << std::endl;
    if (wirft) throw std::runtime_error("absichtlich");
    b->Laufen();
  });
  return 0;
}
