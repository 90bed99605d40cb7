# The stroked font's outlines are compiled into the programs from Debian's
# Hershey simplex roman data (package hershey-fonts-data), so no font file is
# read at run time.  The data's bytes become an array in a source of the
# build tree, written again only when they change.
find_file(SUITE_HERSHEY_JHF rowmans.jhf PATHS /usr/share/hershey-fonts NO_DEFAULT_PATH)
if(NOT SUITE_HERSHEY_JHF)
  message(FATAL_ERROR "rowmans.jhf not found in /usr/share/hershey-fonts: "
                      "install hershey-fonts-data (scripts/deps does)")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SUITE_HERSHEY_JHF})
file(READ ${SUITE_HERSHEY_JHF} jhf_hex HEX)
string(LENGTH "${jhf_hex}" jhf_hexlen)
math(EXPR jhf_size "${jhf_hexlen} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," jhf_bytes "${jhf_hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n"
       jhf_bytes "${jhf_bytes}")
set(jhf_out ${CMAKE_CURRENT_BINARY_DIR}/gfx_font_jhf.cpp)
file(WRITE ${jhf_out}.tmp
  "// Generated from ${SUITE_HERSHEY_JHF} by gfx.cmake; do not edit.\n"
  "// The Hershey Fonts were originally created by Dr. A. V. Hershey while\n"
  "// working at the U. S. National Bureau of Standards.  The format of the\n"
  "// font data was originally created by James Hurt, Cognition, Inc.\n"
  "#include <cstddef>\n"
  "extern const unsigned char font_jhf[];\n"
  "extern const size_t font_jhf_size;\n"
  "const unsigned char font_jhf[] = {\n${jhf_bytes}0};\n"
  "const size_t font_jhf_size = ${jhf_size};\n")
configure_file(${jhf_out}.tmp ${jhf_out} COPYONLY)
target_sources(platform_gfx PRIVATE ${jhf_out})
