/*
 * Keeps the entry's text under one lock and counts its changes. Text set through SetzeText wakes
 * the display and runs the change handler from here; typed text is only stored, and its handler is
 * left to the caller.
 */
#include <pixeltafel/tk/Eingabefeld.h>

#include <utility>

namespace pixeltafel::tk {

Eingabefeld::Eingabefeld(std::string platzhalter) : platzhalter_(std::move(platzhalter)) {}

void Eingabefeld::SetzeAenderung(Aenderung a) {
  std::lock_guard<std::mutex> sperre(sperre_);
  aenderung_ = std::move(a);
}

void Eingabefeld::SetzeWecker(std::function<void()> wecker) {
  std::lock_guard<std::mutex> sperre(sperre_);
  wecker_ = std::move(wecker);
}

void Eingabefeld::SetzeText(const std::string& text) {
  Aenderung aenderung;
  std::function<void()> wecker;
  {
    std::lock_guard<std::mutex> sperre(sperre_);
    // Also ends the recursion: a handler that writes back the very text it was given stops here.
    if (text_ == text) return;
    text_ = text;
    ++version_;
    // Copied under the lock, so another thread can replace the member while the old callback still
    // runs.
    aenderung = aenderung_;
    wecker = wecker_;
  }
  // Both run unlocked: the change callback may set the text again (the zoom
  // handler writes back what it accepted), which re-enters here.
  if (wecker) wecker();
  if (aenderung) aenderung(text);
}

std::string Eingabefeld::Text() const {
  std::lock_guard<std::mutex> sperre(sperre_);
  return text_;
}

void Eingabefeld::Aendern(const std::string& s) {
  Aenderung aenderung;
  {
    std::lock_guard<std::mutex> sperre(sperre_);
    aenderung = aenderung_;
  }
  if (aenderung) aenderung(s);
}

bool Eingabefeld::Eingetippt(const std::string& text) {
  std::lock_guard<std::mutex> sperre(sperre_);
  if (text_ == text) return false;
  text_ = text;
  // Typed edits count like set ones, so the number alone does not tell which of the two happened.
  ++version_;
  return true;
}

uint64_t Eingabefeld::Version() const {
  std::lock_guard<std::mutex> sperre(sperre_);
  return version_;
}

}  // namespace pixeltafel::tk
