// A one-line text entry (the toolbar's zoom field).
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include <pixeltafel/Leinwand.h>

namespace pixeltafel::tk {

/// The model of a one-line entry: its text, its placeholder and its change
/// callback. The display renders it (and edits it through Eingetippt).
///
/// SetzeText calls the change callback synchronously, with the new text and
/// before it returns, only when the new text differs from the current one.
/// The callback runs without the entry's lock held, so it may call SetzeText.
class Eingabefeld : public Zoomeingabe {
 public:
  using Aenderung = std::function<void(const std::string&)>;

  explicit Eingabefeld(std::string platzhalter = {});

  void SetzeAenderung(Aenderung a);
  void SetzeText(const std::string& text);
  /// The former name of SetzeText.
  [[deprecated("use SetzeText")]] void SetText(const std::string& text) { SetzeText(text); }
  std::string Text() const;
  const std::string& Platzhalter() const { return platzhalter_; }

  /// Calls the change callback with `s` directly, without touching the text
  /// (the wheel does this with "plus" and "minus").
  void Aendern(const std::string& s) override;

  /// The user changed the text to `text`: stores it and reports whether it
  /// differs, in which case the caller delivers the change callback (the
  /// window queues it on the UI event thread).
  bool Eingetippt(const std::string& text);

  /// Counts every text change, so a display can tell that its edit buffer is
  /// stale.
  uint64_t Version() const;

  /// Installed by the window: asks the display for a new frame whenever the
  /// text changes (SetzeText may run on any thread, the display must show it).
  void SetzeWecker(std::function<void()> wecker);

 private:
  const std::string platzhalter_;
  mutable std::mutex sperre_;
  std::string text_;
  uint64_t version_ = 0;
  Aenderung aenderung_;
  std::function<void()> wecker_;
};

}  // namespace pixeltafel::tk
