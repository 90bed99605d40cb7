# suite_program(NAME [GRAPHICS] DEPENDS lib...): a program of the suite from
# the folder that calls it.
#
# Its sources but main.cpp become the library NAMElib, so that its tests and
# benchmarks link the same code as the program (a program of main.cpp alone
# gets an interface NAMElib that only carries DEPENDS and the folder's
# headers).  The program itself is main.cpp, in <build>/bin, installed, and
# told where the help documents are installed.  A program that draws links
# tsubsgfx or coregfx and says GRAPHICS:
#
#   suite_program(newprog GRAPHICS DEPENDS tsubsgfx redmat coregfx)
#
# GRAPHICS links the window (SDL2) and terminal (libchafa) backends into the
# program, each where the build has it; without them the graphics screen is
# drawn headless.  They are linked into the program only, not into NAMElib,
# so that the tests that link NAMElib stay headless.
function(suite_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "GRAPHICS" "" "DEPENDS")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  if(sources)
    add_library(${name}lib STATIC ${sources})
    target_include_directories(${name}lib PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name}lib PUBLIC ${arg_DEPENDS})
  else()
    add_library(${name}lib INTERFACE)
    target_include_directories(${name}lib INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name}lib INTERFACE ${arg_DEPENDS})
  endif()
  add_executable(${name} main.cpp)
  target_link_libraries(${name} PRIVATE ${name}lib suite_version)
  if(arg_GRAPHICS)
    foreach(backend platform_window platform_terminal)
      if(TARGET ${backend})
        target_link_libraries(${name} PRIVATE ${backend})
      endif()
    endforeach()
  endif()
  target_compile_definitions(${name} PRIVATE SUITE_DOCDIR="${SUITE_DOCDIR}")
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()
