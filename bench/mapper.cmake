# The mapper's placement and drawing of a 400-city, 32-neighbour set,
# headless, from the first city to the written coordinate file, with and
# without the refinement.
set(XYF ${CMAKE_SOURCE_DIR}/xyforge)
add_executable(mapper_bench ${CMAKE_CURRENT_SOURCE_DIR}/mapper_place.cpp
  ${XYF}/place.cpp ${XYF}/draw.cpp ${XYF}/refmap.cpp ${XYF}/rotate.cpp ${XYF}/survey.cpp)
target_include_directories(mapper_bench PRIVATE ${XYF}
  ${CMAKE_SOURCE_DIR}/tests/mapper ${CMAKE_SOURCE_DIR}/tests/support)
target_link_libraries(mapper_bench PRIVATE maprefine redmat core benchmark::benchmark)
