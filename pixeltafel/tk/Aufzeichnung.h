// The board's GIF recording: started and ended by the program, fed with the
// board's picture after each repaint request. Internal to the library (the
// board).
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include <pixeltafel/Zeitgeber.h>

namespace pixeltafel {
class Malflaeche;
}

namespace pixeltafel::tk {

class GifAufnahme;

/// The recording behind Pixeltafel's StarteAufnahme, BeendeAufnahme and
/// AufnahmeLaeuft. Its lock (the recording lock, docs/architecture.md) is
/// held while a frame is taken, from the copy of the matrix to its place in
/// the writer's queue, so frames enter the recording in the order of their
/// pictures and times. Any thread.
class Aufzeichnung {
 public:
  explicit Aufzeichnung(std::shared_ptr<Zeitgeber> zeit);
  ~Aufzeichnung();
  Aufzeichnung(const Aufzeichnung&) = delete;
  Aufzeichnung& operator=(const Aufzeichnung&) = delete;

  /// Starts a recording into `pfad` whose first frame is the picture of
  /// `mal` now. False when one runs already or the file cannot be made.
  bool Starten(const std::string& pfad, const Malflaeche& mal);
  /// After a repaint request of `mal`: a running recording takes its picture
  /// as it is now. Costs one atomic load when nothing records.
  void BildGeaendert(const Malflaeche& mal);
  /// Ends the running recording as a whole file (offered as a download in a
  /// web page). False when none ran or the file could not be written.
  bool Abschliessen();
  bool Laeuft() const;

 private:
  const std::shared_ptr<Zeitgeber> zeit_;
  mutable std::mutex sperre_;
  std::unique_ptr<GifAufnahme> aufnahme_;
  std::atomic<bool> laeuft_{false};  // a cheap look for every repaint request
};

}  // namespace pixeltafel::tk
