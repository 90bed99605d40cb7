# The map refinement's numerical core alone, on sets beyond the file
# format's 400 cities, and on families of sets against the first version.
add_executable(refine_bench ${CMAKE_CURRENT_SOURCE_DIR}/mapper_refine.cpp)
target_link_libraries(refine_bench PRIVATE maprefine benchmark::benchmark)
add_executable(refine_families ${CMAKE_CURRENT_SOURCE_DIR}/refine_families.cpp)
target_link_libraries(refine_families PRIVATE maprefine)
