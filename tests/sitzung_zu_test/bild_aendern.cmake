# Turns the first black cell of the last picture in a generated test white,
# as a user edits the picture to what should have happened:
#   cmake -DEIN=erzeugt_test.cpp -DAUS=geaendert_test.cpp -P bild_aendern.cmake
file(READ ${EIN} text)
string(FIND "${text}" "// The end of the session." ende)
if(ende LESS 0)
  message(FATAL_ERROR "${EIN} has no picture for the end")
endif()
string(SUBSTRING "${text}" ${ende} -1 rest)
string(FIND "${rest}" "#" zelle)
if(zelle LESS 0)
  message(FATAL_ERROR "the end's picture in ${EIN} has no black cell")
endif()
math(EXPR zelle "${ende} + ${zelle}")
string(SUBSTRING "${text}" 0 ${zelle} vorn)
math(EXPR zelle "${zelle} + 1")
string(SUBSTRING "${text}" ${zelle} -1 hinten)
file(WRITE ${AUS} "${vorn}.${hinten}")
