# tspview report on a 400-city set with 32 neighbours and 90 recorded
# tours: the whole program, and in the same process the page and its parts.
if(TARGET tspview)
  add_executable(tspview_report_bench ${CMAKE_CURRENT_SOURCE_DIR}/tspview_report.cpp)
  target_include_directories(tspview_report_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  target_compile_definitions(tspview_report_bench PRIVATE SUITE_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  target_link_libraries(tspview_report_bench PRIVATE tspviewlib benchmark::benchmark)
  add_dependencies(tspview_report_bench tspview)
endif()
