// The command that turns a session recorded while playing into a test:
//
//   PIXELTAFEL_AUFNAHME=sitzung.txt build/linux/meinprogramm   (F12 marks a moment)
//   build/linux/sitzung-zu-test sitzung.txt > sitzung_test.cpp
//
// It plays the session with the program for the board's pictures, so it is
// built with the run function; the test it writes names it and its header.
#include <pixeltafel/SitzungZuTest.h>

#include "programm.h"

int main(int argc, char** argv) {
  return pixeltafel::SitzungZuTest(Programm, "Programm", "programm.h", argc, argv);
}
