// The command for the tiny program, as a program of a learner has it.
#include <pixeltafel/SitzungZuTest.h>

#include "klein.h"

int main(int argc, char** argv) { return pixeltafel::SitzungZuTest(Klein, "Klein", "klein.h", argc, argv); }
