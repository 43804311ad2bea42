// A one-shot "this task has ended" signal, shared (by shared_ptr) between a
// task and whoever waits for it, so that a task left behind can still report
// after the waiter is gone. Internal to the library.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace pixeltafel::tk {

/// How long closing waits for a task that is still running (the UI event
/// thread's handler, then the user task) before it leaves it behind: the two
/// waits one after the other keep a closed window's process well within the
/// second a user gives it to end.
inline constexpr std::chrono::milliseconds kAbschiedsfrist{300};

struct Fertigmeldung {
  std::mutex m;
  std::condition_variable cv;
  bool fertig = false;

  void Melden() {
    std::lock_guard<std::mutex> sperre(m);
    fertig = true;
    cv.notify_all();
  }
  void Warten() {
    std::unique_lock<std::mutex> sperre(m);
    cv.wait(sperre, [&] { return fertig; });
  }
  /// Whether the task reported before `frist`.
  bool FertigVor(std::chrono::steady_clock::time_point frist) {
    std::unique_lock<std::mutex> sperre(m);
    return cv.wait_until(sperre, frist, [&] { return fertig; });
  }
};

}  // namespace pixeltafel::tk
