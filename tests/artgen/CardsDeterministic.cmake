# Runs the card generator twice and compares both strips with the one the
# build embedded.
file(MAKE_DIRECTORY ${WORK_DIR})
foreach(run 1 2)
  execute_process(COMMAND ${ARTGEN} cards ${WORK_DIR}/cards-${run}.png RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "zyurven-artgen failed (${rc})")
  endif()
endforeach()
foreach(other ${WORK_DIR}/cards-2.png ${EXPECTED})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/cards-1.png ${other}
                  RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    message(FATAL_ERROR "card strips differ: ${WORK_DIR}/cards-1.png and ${other}")
  endif()
endforeach()
