# TALYX's report 4 and 5 kernels on a 400-city set with 90 former tours: the
# linear common-links count against the pairwise one, and the census counted
# in memory against counters read and written one by one in a file.
add_executable(talyx_bench ${CMAKE_CURRENT_SOURCE_DIR}/talyx_links.cpp)
target_link_libraries(talyx_bench PRIVATE talyxlib benchmark::benchmark)
