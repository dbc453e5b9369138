# A tool that only the tests or the benchmarks need. Call after the find:
# found names the variable that tells whether it was found. With the mode ON
# a missing tool stops the configuration and names its Debian package; with
# AUTO the part that needs it is left out, and the configuration says so.
function(zellwerk_test_tool mode part package found)
  if(${found})
    return()
  endif()
  if(mode STREQUAL "ON")
    message(FATAL_ERROR "${part} need ${package} (on Debian: apt-get install ${package}). "
                        "The programs alone build with the preset 'run'.")
  endif()
  message(STATUS "${part} left out: ${package} is missing")
endfunction()
