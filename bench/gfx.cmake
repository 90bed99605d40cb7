# The graphics screen model: a 400-city map redraw headless, a full-screen
# flood fill, and one window frame under SDL's offscreen driver.
add_executable(gfx_bench ${CMAKE_CURRENT_SOURCE_DIR}/gfx_draw.cpp)
target_include_directories(gfx_bench PRIVATE ${CMAKE_SOURCE_DIR}/lib/platform/gfx)
target_link_libraries(gfx_bench PRIVATE platform_gfx benchmark::benchmark)
if(TARGET platform_window)
  target_link_libraries(gfx_bench PRIVATE platform_window)
  target_compile_definitions(gfx_bench PRIVATE SUITE_HAVE_SDL2=1)
endif()
