# The mapper's placement and drawing of a 400-city, 32-neighbour set,
# headless, from the first city to the written coordinate file, with and
# without the refinement.
add_executable(mapper_bench ${CMAKE_CURRENT_SOURCE_DIR}/mapper_place.cpp)
target_include_directories(mapper_bench PRIVATE
  ${CMAKE_SOURCE_DIR}/tests/mapper ${CMAKE_SOURCE_DIR}/tests/support)
target_link_libraries(mapper_bench PRIVATE xyforgelib benchmark::benchmark)
