// Pong for two: the left paddle on W and S, the right one on Up and Down (or
// on the pointer, over the right half of the board). A ball that gets past a
// paddle is a point for the other side; the score stands at the top.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include <pixeltafel/Pixeltafel.h>

using namespace pixeltafel;

namespace {

constexpr int64_t kSchlaeger = 49;  // a paddle spans 50 rows
constexpr int64_t kSchritt = 6;     // cells a paddle moves per step
constexpr int64_t kLinks = 10;      // columns 10 .. 13
constexpr int64_t kRechts = 386;    // columns 386 .. 389
constexpr int64_t kBall = 3;        // the ball's radius: its square is 7 x 7
constexpr int64_t kOben = 30;       // the playing field: rows 30 .. 498
constexpr int64_t kUnten = 498;

struct Spielstand {
  int64_t links = 225, rechts = 225;  // the paddles' top rows
  int64_t x = 197, y = 247;           // the ball's square, top-left
  int64_t dx = 3, dy = 2;
  int punkteLinks = 0, punkteRechts = 0;
};

// A paddle's top row, kept in the field.
int64_t Feld(int64_t oben) { return std::clamp(oben, kOben + 1, kUnten - 1 - kSchlaeger); }

// Whether the ball's middle row lies by the paddle whose top row is `oben`.
bool Getroffen(int64_t ballY, int64_t oben) {
  return ballY + kBall >= oben && ballY + kBall <= oben + kSchlaeger;
}

void StandZeigen(Pixeltafel& pt, const std::shared_ptr<MausAdapter>& niemand, const Spielstand& s) {
  const std::string stand = std::to_string(s.punkteLinks) + " : " + std::to_string(s.punkteRechts);
  pt.LoescheObjekt(niemand.get(), "stand");
  // Centred on column 200: Textbreite is the width the text is drawn in.
  pt.NeuerTextInteraktiv(niemand, "stand", 200 - Textbreite(stand) / 2, 20, stand);
}

// One step of the game: the paddles follow the keys held now, the ball flies.
void Schritt(Pixeltafel& pt, Spielstand& s) {
  // Gedrueckt asks whether a key is held at this moment: a paddle moves for
  // as long as its key is down, both players at once.
  if (pt.Gedrueckt("W")) s.links = Feld(s.links - kSchritt);
  if (pt.Gedrueckt("S")) s.links = Feld(s.links + kSchritt);
  if (pt.Gedrueckt("Up")) s.rechts = Feld(s.rechts - kSchritt);
  if (pt.Gedrueckt("Down")) s.rechts = Feld(s.rechts + kSchritt);
  // The pointer's cell, while it is over the board: over the right half, the
  // right paddle's middle follows it.
  if (const auto zeiger = pt.Zeiger(); zeiger && zeiger->x >= 200) {
    s.rechts = Feld(zeiger->y - kSchlaeger / 2);
  }

  s.x += s.dx;
  s.y += s.dy;
  if (s.y <= kOben + 1 || s.y + 2 * kBall >= kUnten - 1) s.dy = -s.dy;
  if (s.dx < 0 && s.x <= kLinks + 4 && s.x > kLinks - 2 && Getroffen(s.y, s.links)) s.dx = -s.dx;
  if (s.dx > 0 && s.x + 2 * kBall >= kRechts && s.x + 2 * kBall < kRechts + 6 && Getroffen(s.y, s.rechts)) {
    s.dx = -s.dx;
  }
}

}  // namespace

void pong(Pixeltafel& pt) {
  // Moving shapes are registered ones, moved by name. They need a listener:
  // MausAdapter does nothing, and a shape with it ignores the mouse.
  auto niemand = std::make_shared<MausAdapter>();
  Spielstand s;
  pt.NeueLinie(1, kOben, 398, kOben);  // NeueLinie takes the two end points
  pt.NeuesRechteckInteraktiv(niemand, "links", kLinks, s.links, 3, kSchlaeger);
  pt.NeuesRechteckInteraktiv(niemand, "rechts", kRechts, s.rechts, 3, kSchlaeger);
  pt.NeuerKreisInteraktiv(niemand, "ball", s.x, s.y, kBall);
  StandZeigen(pt, niemand, s);
  pt.TextZeigen("W/S gegen Up/Down");
  // A phone has no keyboard: its page shows these keys on the screen, the
  // two players' (instead of the arrow keys and Space).
  pt.Bildschirmtasten({"W", "S", "Up", "Down"});

  for (;;) {
    pt.StoppeZeichnen();
    Schritt(pt, s);
    if (s.x <= 1 || s.x + 2 * kBall >= 398) {  // past a paddle, at the frame: a point
      (s.x <= 1 ? s.punkteRechts : s.punkteLinks) += 1;
      s.x = 197;  // served again from the middle, towards the side that lost it
      s.y = 247;
      StandZeigen(pt, niemand, s);
    }
    pt.VerschiebeObjektNach(niemand.get(), "links", kLinks, s.links);
    pt.VerschiebeObjektNach(niemand.get(), "rechts", kRechts, s.rechts);
    pt.VerschiebeObjektNach(niemand.get(), "ball", s.x, s.y);
    pt.StarteZeichnen();
    pt.Pause(20);
  }
}

int main() {
  NewPixeltafel(pong);  // returns once the window is closed
  return 0;
}
