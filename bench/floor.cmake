# The data of the floor benchmarks (bench/floor/run writes it with this tool
# and times each program against its floor, a small C program writing the
# same bytes).
add_executable(floor_fixture ${CMAKE_CURRENT_SOURCE_DIR}/floor/fixture.cpp)
target_include_directories(floor_fixture PRIVATE ${CMAKE_SOURCE_DIR}/tests/support
                                                 ${CMAKE_CURRENT_SOURCE_DIR})
