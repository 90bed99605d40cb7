# tspview on a 400-city set with 32 neighbours and 90 recorded tours: the
# whole program (a map with --links and labels, the valley) as SVG and PNG,
# and in the same process the drawing, the SVG writer and Cairo's share.
if(TARGET tspview)
  add_executable(tspview_bench ${CMAKE_CURRENT_SOURCE_DIR}/tspview_run.cpp)
  target_include_directories(tspview_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  target_compile_definitions(tspview_bench PRIVATE SUITE_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  target_link_libraries(tspview_bench PRIVATE tspviewlib benchmark::benchmark)
  add_dependencies(tspview_bench tspview)
endif()
