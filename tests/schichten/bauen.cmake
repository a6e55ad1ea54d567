# Configures and builds the probe project; its output tells the test what happened.
execute_process(COMMAND ${CMAKE_COMMAND} -S ${QUELLE} -B ${ZIEL} -G Ninja -DFALL=${FALL}
                        -DKORVELLA_QUELLEN=${KORVELLA_QUELLEN} RESULT_VARIABLE ok)
if(NOT ok EQUAL 0)
  message(FATAL_ERROR "probe did not configure")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${ZIEL} RESULT_VARIABLE ok)
if(NOT ok EQUAL 0)
  message(FATAL_ERROR "probe did not build")
endif()
