# suite_add_test(name SOURCES a.cpp b.cpp LIBS core redmat)
# One GoogleTest executable per source area.  Tests run headless: the display
# variables are removed so no window opens, and the programs under test are
# found in the build's bin folder.
function(suite_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} testsupport GTest::gtest GTest::gtest_main)
  # GCC 12 reports a false -Wrestrict inside std::string's operator+ when it
  # inlines it at -O2 (GCC bug 105329); the tests build strings that way.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${name} PRIVATE -Wno-restrict)
  endif()
  set(envmod "DISPLAY=unset:" "WAYLAND_DISPLAY=unset:" "TSP_PNG=unset:" "TSP_VIDEO=unset:"
             "PRINTER=unset:" "NO_COLOR=unset:" "TSP_SCREEN=unset:" ${T_ENV})
  target_compile_definitions(${name} PRIVATE SUITE_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
                             SUITE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  # Discovery would flatten a list-valued property and keep only its first
  # entry, so the environment is set on the discovered tests afterwards.
  set(envfile ${CMAKE_CURRENT_BINARY_DIR}/${name}_env.cmake)
  file(WRITE ${envfile}
    "if(${name}_TESTS)\n"
    "  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT_MODIFICATION [==[${envmod}]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${envfile})
endfunction()
