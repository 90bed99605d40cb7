# The tour search alone: time to the published optimum on converted TSPLIB
# sets (a folder of .MAT files named by ORBITEX_SETS) and the gap after 1 s
# and 5 s on random uniform 400-city sets.
add_executable(orbitex_bench ${CMAKE_CURRENT_SOURCE_DIR}/orbitex_solve.cpp)
target_include_directories(orbitex_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
target_link_libraries(orbitex_bench PRIVATE toursearch benchmark::benchmark)
