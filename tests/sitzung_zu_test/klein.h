// A tiny program for the test of the command that turns a session into a
// test: each Right key moves a dot on by four cells, leaving a trail.
#pragma once

#include <pixeltafel/Pixeltafel.h>

void Klein(pixeltafel::Pixeltafel& pt);
