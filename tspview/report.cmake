# The report page: its style sheet and script are compiled in (embed.cmake),
# its statistics come from TALYX's functions and its Success from the
# mapper's score.
set(report_assets ${CMAKE_CURRENT_BINARY_DIR}/report_assets.cpp)
add_custom_command(OUTPUT ${report_assets}
  COMMAND ${CMAKE_COMMAND} -DCSS=${CMAKE_CURRENT_SOURCE_DIR}/report.css
          -DJS=${CMAKE_CURRENT_SOURCE_DIR}/report.js -DOUT=${report_assets}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/embed.cmake
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/report.css ${CMAKE_CURRENT_SOURCE_DIR}/report.js
          ${CMAKE_CURRENT_SOURCE_DIR}/embed.cmake
  COMMENT "The report page's style sheet and script")
target_sources(tspviewlib PRIVATE ${report_assets})
target_link_libraries(tspviewlib PUBLIC talyxlib maprefine)

# The README's sample report of CITY50 with 24 recorded tours, and its
# screenshot, in <build>/pictures-report.
add_executable(tspview_sampletours sample/sampletours.cpp)
target_link_libraries(tspview_sampletours PRIVATE tspviewlib)
find_program(CHROMIUM_PROGRAM chromium)
set(REPORT_PICTURE ${CMAKE_BINARY_DIR}/pictures-report)
add_custom_command(OUTPUT ${REPORT_PICTURE}/CITY50.html ${REPORT_PICTURE}/CITY50-report.png
  COMMAND ${CMAKE_COMMAND} -DXYFORGE=$<TARGET_FILE:xyforge> -DENROLEX=$<TARGET_FILE:enrolex>
          -DTSPVIEW=$<TARGET_FILE:tspview> -DTOURS=$<TARGET_FILE:tspview_sampletours>
          "-DCHROMIUM=${CHROMIUM_PROGRAM}" -DSAMPLES=${CMAKE_SOURCE_DIR}/samples
          -DOUT=${REPORT_PICTURE} -P ${CMAKE_CURRENT_SOURCE_DIR}/report_picture.cmake
  DEPENDS xyforge enrolex tspview tspview_sampletours
          ${CMAKE_CURRENT_SOURCE_DIR}/report_picture.cmake ${CMAKE_SOURCE_DIR}/samples/CITY50.MAT
  COMMENT "The README's sample report in ${REPORT_PICTURE}")
add_custom_target(report_picture ALL DEPENDS ${REPORT_PICTURE}/CITY50.html)
