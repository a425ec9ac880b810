# Runs a built program and writes what it prints to a file (cmake -P), for
# files the programs write about themselves, such as the bash completion.
#   -DPROGRAM=path  -DARGS=arg;arg  -DOUTPUT=file
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 ${PROGRAM} ${ARGS}
  OUTPUT_FILE ${OUTPUT}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "${PROGRAM} ${ARGS} failed (${status})")
endif()
