# pictures.cmake: the README's pictures, made from the bundled samples in a
# scratch folder of the build (cmake -P, from the `pictures` target):
#   xyforge /b /r /tour CITY200.MAT, CITY12.MAT   the maps (.VXY)
#   tspview map CITY200.MAT --links               CITY200-map.svg
#   tspview tour CITY12.MAT CITY12.TOR            CITY12-tour-CITY12.svg
# Needs XYFORGE, TSPVIEW, SAMPLES and OUT.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(COPY ${SAMPLES}/CITY200.MAT ${SAMPLES}/CITY12.MAT ${SAMPLES}/CITY12.TOR DESTINATION ${OUT})
function(step)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TSP_SCREEN=none ${ARGN}
                  WORKING_DIRECTORY ${OUT} INPUT_FILE /dev/null OUTPUT_QUIET
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "pictures: ${ARGN} failed (${rc}): ${err}")
  endif()
endfunction()
step(${XYFORGE} /b /r /tour CITY200.MAT)
step(${XYFORGE} /b /r /tour CITY12.MAT)
step(${TSPVIEW} map CITY200.MAT --links)
step(${TSPVIEW} tour CITY12.MAT CITY12.TOR)
