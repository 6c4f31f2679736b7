# Turns data/sites.tsv into the compiled site table (a .cpp of rows), at build time.
#   cmake -DIN=<sites.tsv> -DOUT=<site_table_rows.cpp> -P site_table_source.cmake
# A row that is not "id<TAB>caption<TAB>lat<TAB>lon" stops the build with its line number.
file(READ ${IN} text)
string(REPLACE "\r" "" text "${text}")
# Keep list separators in the text from splitting a line.
string(REPLACE ";" "\\;" text "${text}")
string(REPLACE "\n" ";" lines "${text}")

set(rows "")
set(count 0)
set(number 0)
foreach(line IN LISTS lines)
  math(EXPR number "${number} + 1")
  if(line STREQUAL "" OR line MATCHES "^#" OR line STREQUAL "id\tcaption\tlat\tlon")
    continue()
  endif()
  if(NOT line MATCHES "^([a-z][a-z][a-z])\t([^\t\"\\]+)\t(-?[0-9]+\\.[0-9]+)\t(-?[0-9]+\\.[0-9]+)$")
    message(FATAL_ERROR "${IN}:${number}: not a site row: ${line}")
  endif()
  string(APPEND rows "    {u\"${CMAKE_MATCH_1}\", u\"${CMAKE_MATCH_2}\", ${CMAKE_MATCH_3}, ${CMAKE_MATCH_4}},\n")
  math(EXPR count "${count} + 1")
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "${IN}: no site rows")
endif()

file(WRITE ${OUT} "// Generated from data/sites.tsv at build time; edit that file instead.
#include \"retrieval/logic/site_table_rows.h\"

namespace retrieval::detail {

const SiteTableRow kSiteTableRows[] = {
${rows}};
const int kSiteTableRowCount = ${count};

}  // namespace retrieval::detail
")
