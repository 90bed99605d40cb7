# The map refinement's numerical core alone, on sets beyond the file
# format's 400 cities.
add_executable(refine_bench ${CMAKE_CURRENT_SOURCE_DIR}/mapper_refine.cpp)
target_include_directories(refine_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
target_link_libraries(refine_bench PRIVATE maprefine benchmark::benchmark)
