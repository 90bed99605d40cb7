# embed.cmake: the report page's style sheet and script as C++ strings
# (cmake -P, from tspview's build): CSS and JS the files, OUT the source.
file(READ ${CSS} css)
file(READ ${JS} js)
foreach(text IN ITEMS "${css}" "${js}")
  string(FIND "${text}" ")tvasset\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "embed: a file holds the string's end marker )tvasset\"")
  endif()
endforeach()
file(WRITE ${OUT}.tmp
  "// Made by tspview/embed.cmake from report.css and report.js.\n"
  "#include \"report.h\"\n"
  "const char *const rp_css = R\"tvasset(${css})tvasset\";\n"
  "const char *const rp_js = R\"tvasset(${js})tvasset\";\n")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.tmp)
