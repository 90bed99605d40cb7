# One terminal frame: the picture through libchafa, as symbols and as sixels.
if(TARGET platform_terminal)
  add_executable(terminal_bench ${CMAKE_CURRENT_SOURCE_DIR}/terminal_frame.cpp)
  target_link_libraries(terminal_bench PRIVATE platform_terminal benchmark::benchmark)
endif()
