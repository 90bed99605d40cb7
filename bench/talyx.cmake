# TALYX's report 4 and 5 kernels on a 400-city set with 90 former tours: the
# linear common-links count against the pairwise one, and the census counted
# in memory against counters read and written one by one in a file.
add_executable(talyx_bench ${CMAKE_CURRENT_SOURCE_DIR}/talyx_links.cpp)
target_link_libraries(talyx_bench PRIVATE talyxlib benchmark::benchmark)

# TALYX /4 run whole (pairly included) on the same size of set, against the
# pairwise count in the same process.
add_executable(talyx_run_bench ${CMAKE_CURRENT_SOURCE_DIR}/talyx_run.cpp)
target_include_directories(talyx_run_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
target_compile_definitions(talyx_run_bench PRIVATE SUITE_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
target_link_libraries(talyx_run_bench PRIVATE talyxlib benchmark::benchmark)
add_dependencies(talyx_run_bench talyx pairly)
