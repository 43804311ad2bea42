# The command built with a program that does not repeat the session fails,
# writes no test, and says where the replay differs:
#   cmake -DBEFEHL=sitzung-zu-test-fehler -DSITZUNG=sitzung.txt -P abweichung.cmake
execute_process(COMMAND ${BEFEHL} ${SITZUNG} RESULT_VARIABLE ergebnis OUTPUT_VARIABLE aus ERROR_VARIABLE fehler)
set(erwartet "${SITZUNG}: the program does not repeat the session: step 2: the board differs in columns 0 to 79, rows 0 to 99\n")
if(ergebnis EQUAL 0 OR NOT aus STREQUAL "" OR NOT fehler STREQUAL erwartet)
  message(FATAL_ERROR "exit ${ergebnis}, standard output \"${aus}\", standard error \"${fehler}\"; "
    "expected a failure, no output and \"${erwartet}\"")
endif()
