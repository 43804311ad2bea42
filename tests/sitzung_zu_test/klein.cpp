/*
 * Draws a dot every 20 ms at a column set by how often Right was pressed: the listener counts on
 * the event thread, and the endless loop reads that atomic count.
 */
#include "klein.h"

#include <atomic>
#include <memory>
#include <string>

#include <pixeltafel/TastaturInterface.h>

namespace {

struct Rechts : pixeltafel::TastaturInterface {
  void TasteGedrueckt(const std::string& t) override {
    if (t == "Right") ++mal;
  }
  std::atomic<int> mal{0};
};

}  // namespace

void Klein(pixeltafel::Pixeltafel& pt) {
  auto rechts = std::make_shared<Rechts>();
  pt.WillTasteninfo(rechts);
#ifdef KLEIN_FEHLER
  const int64_t schritt = 5;  // the fault a test made from a session must catch
#else
  const int64_t schritt = 4;
#endif
  for (;;) {
    pt.NeuerPunkt(20 + schritt * rechts->mal.load(), 30);
    pt.Pause(20);
  }
}
