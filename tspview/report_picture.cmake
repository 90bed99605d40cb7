# report_picture.cmake: the README's sample report and its screenshot, made
# from a bundled sample in a scratch folder of the build (cmake -P, from the
# `report_picture` target):
#   xyforge /b /r /tour CITY50.MAT            the map (.VXY) and the set's entry
#   tspview_sampletours CITY50.MAT 24         24 tours (.TOR), 2-opt local optima
#   enrolex CITY50.MAT CITY50-NN.TOR          each recorded
#   tspview report CITY50.MAT                 CITY50.html
#   chromium --headless --screenshot          CITY50-report.png (when installed),
#                                             rank 5 drawn over the best
# Needs XYFORGE, ENROLEX, TSPVIEW, TOURS, CHROMIUM (may be empty), SAMPLES, OUT.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(COPY ${SAMPLES}/CITY50.MAT DESTINATION ${OUT})
function(step)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TSP_SCREEN=none ${ARGN}
                  WORKING_DIRECTORY ${OUT} INPUT_FILE /dev/null OUTPUT_QUIET
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "report picture: ${ARGN} failed (${rc}): ${err}")
  endif()
endfunction()
step(${XYFORGE} /b /r /tour CITY50.MAT)
step(${TOURS} CITY50.MAT 24)
file(GLOB tors RELATIVE ${OUT} ${OUT}/CITY50-*.TOR)
list(SORT tors)
foreach(tor ${tors})
  step(${ENROLEX} CITY50.MAT ${tor})
endforeach()
step(${TSPVIEW} report CITY50.MAT)
if(CHROMIUM)
  set(flags --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
            --disable-component-update --disable-sync --hide-scrollbars --window-size=1000,2400
            --user-data-dir=${OUT}/profile --screenshot=${OUT}/CITY50-report.png)
  execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(uid STREQUAL "0")
    list(PREPEND flags --no-sandbox)
  endif()
  # A browser that cannot start here (no sandbox for it, say) costs the
  # picture, not the build.
  execute_process(COMMAND ${CHROMIUM} ${flags} "file://${OUT}/CITY50.html#compare-5"
                  WORKING_DIRECTORY ${OUT} INPUT_FILE /dev/null OUTPUT_QUIET ERROR_QUIET
                  TIMEOUT 60 RESULT_VARIABLE rc)
  file(REMOVE_RECURSE ${OUT}/profile)
  if(NOT rc EQUAL 0 OR NOT EXISTS ${OUT}/CITY50-report.png)
    message(WARNING "chromium failed (${rc}): the sample report's screenshot is not made")
    file(WRITE ${OUT}/CITY50-report.png "")
  endif()
else()
  message(STATUS "chromium not found: the sample report's screenshot is not made")
  file(WRITE ${OUT}/CITY50-report.png "")
endif()
