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
