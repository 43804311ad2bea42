# The skeleton of a new display (VorlageAnzeige.h): built by every build so
# that it keeps compiling as the interfaces it fills in change, run by a unit
# test, never installed. A new display's anzeige.cmake has the same shape:
# return() where the build cannot have it, then pixeltafel_anzeige() with
# its sources, STANDARD if it gives NewPixeltafel(f) (a Standard.cpp, as in
# tk/glfw/), its dependency file and pkg-config modules, if any, and then
# what it links.
pixeltafel_anzeige(vorlage NUR_IM_BAU
  QUELLEN VorlageAnzeige.cpp)
