# Writes one manual page, gzip-compressed as Debian installs them:
#   cmake -DIN=page.in -DOUT=page.gz -DVERSION=x.y [-DTOOL=zyurven-tool] -P ManPage.cmake
# With TOOL, @ZYURVEN_TOOL_USAGE@ becomes what "TOOL --help" prints, so the
# page lists the commands the tool has.
if(DEFINED TOOL)
  execute_process(COMMAND ${TOOL} --help OUTPUT_VARIABLE usage RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TOOL} --help failed")
  endif()
  # As roff text: backslashes, minus signs and quotes stay what they are
  # (copied from the page they must work on a command line), and no line
  # starts with a control character.
  string(REPLACE "\\" "\\e" usage "${usage}")
  string(REPLACE "-" "\\-" usage "${usage}")
  string(REPLACE "'" "\\(aq" usage "${usage}")
  string(REPLACE "`" "\\(ga" usage "${usage}")
  string(REGEX REPLACE "\n+$" "" usage "${usage}")
  string(REPLACE "\n" "\n\\&" usage "\\&${usage}")
  set(ZYURVEN_TOOL_USAGE "${usage}")
endif()
set(PROJECT_VERSION ${VERSION})
string(REGEX REPLACE "\\.gz$" "" roff "${OUT}")
configure_file(${IN} ${roff} @ONLY)
execute_process(COMMAND gzip -9 -n -c ${roff} OUTPUT_FILE ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip ${roff} failed")
endif()
