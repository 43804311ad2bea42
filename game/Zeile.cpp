#include "game/Zeile.h"

#include <atomic>
#include <iostream>
#include <mutex>

namespace fasshupf {

namespace {
// Never destroyed: a task left running at exit may still write a line.
std::mutex& Schreibsperre() {
  static std::mutex& sperre = *new std::mutex;
  return sperre;
}
// Guarded by Schreibsperre(); nullptr means std::cout.
std::ostream* ausgabe = nullptr;
}  // namespace

void SetzeAusgabe(std::ostream* aus) {
  std::lock_guard lock(Schreibsperre());
  ausgabe = aus;
}

void ZeileSchreiben(std::string_view zeile) {
  std::lock_guard lock(Schreibsperre());
  std::ostream& aus = ausgabe ? *ausgabe : std::cout;
  aus.write(zeile.data(), static_cast<std::streamsize>(zeile.size()));
  aus.put('\n');
  aus.flush();
}

}  // namespace fasshupf
