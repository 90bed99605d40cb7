# suite_program(NAME DEPENDS lib...): a program of the suite from the folder
# that calls it.  Its sources but main.cpp become the library NAMElib, so
# that its tests and benchmarks link the same code as the program; the
# program itself is main.cpp, in <build>/bin, installed, and told where the
# help documents are installed.
function(suite_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "DEPENDS")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  add_library(${name}lib STATIC ${sources})
  target_include_directories(${name}lib PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name}lib PUBLIC ${arg_DEPENDS})
  add_executable(${name} main.cpp)
  target_link_libraries(${name} PRIVATE ${name}lib suite_version)
  target_compile_definitions(${name} PRIVATE SUITE_DOCDIR="${SUITE_DOCDIR}")
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()
