// Turns a recorded session (pixeltafel/Sitzung.h) of a program into a
// GoogleTest source for that program: the test replays the session on the
// headless display and compares the board, at each moment marked while
// playing (F12) and at the end, with a picture drawn as ASCII art
// (pixeltafel/Pruefen.h). The pictures are the board as the session showed
// it, so the test passes as it is written; the user edits a picture to what
// should have happened and has a failing test for the bug. Part of the
// headless display (link pixeltafel::kopflos).
//
// The pictures need the program itself, so the command is a program linked
// with the run function, one line long:
//
//   int main(int argc, char** argv) {
//     return pixeltafel::SitzungZuTest(Programm, "Programm", "programm.h", argc, argv);
//   }
//
//   sitzung-zu-test sitzung.txt > sitzung_test.cpp
#pragma once

#include <functional>
#include <string>

#include <pixeltafel/Pixeltafel.h>
#include <pixeltafel/Sitzung.h>

namespace pixeltafel {

/// The test's source for `sitzung`, read from the file `datei` (named in the
/// test's comment only: the session is written into the source). `funktion`
/// and `kopf` are the run function's name and the header that declares it,
/// as the test spells them. Replays the session with `programm` for the
/// pictures; throws std::runtime_error with the replay's difference when the
/// program does not repeat the session.
std::string SitzungZuTest(const std::function<void(Pixeltafel&)>& programm, const sitzung::Sitzung& sitzung,
                          const std::string& datei, const std::string& funktion, const std::string& kopf);

/// The command: `argv[1]` is the session file; the source goes to standard
/// output. 0 on success, 1 with a message on standard error otherwise.
int SitzungZuTest(const std::function<void(Pixeltafel&)>& programm, const std::string& funktion,
                  const std::string& kopf, int argc, char** argv);

}  // namespace pixeltafel
