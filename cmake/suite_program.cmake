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
# GRAPHICS gives the program the window (SDL2) and terminal (libchafa)
# backends, each where the build has it, as modules it loads when it opens
# graphics and may show the screen that way (lib/platform: platform_modules);
# without them the graphics screen is drawn headless.  The loader is linked
# into the program only, not into NAMElib, so that the tests that link
# NAMElib stay headless; the program exports its symbols to the modules.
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
    target_link_libraries(${name} PRIVATE platform_modules)
    set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
    foreach(module tspsuite_window tspsuite_terminal)
      if(TARGET ${module})
        add_dependencies(${name} ${module})
      endif()
    endforeach()
  endif()
  target_compile_definitions(${name} PRIVATE SUITE_DOCDIR="${SUITE_DOCDIR}")
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()
