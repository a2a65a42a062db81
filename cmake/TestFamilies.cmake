# One CTest test per GoogleTest family (the part of a test's name before the
# dot) instead of one per case: a process start under AddressSanitizer costs
# most of a second, and the suite has over a thousand cases. A failing family
# prints each failing case by name ("[  FAILED  ] Family.Case").
#
# velmora_test_families(TARGET [SPLIT family...] [ENVIRONMENT var=value...])
#   A family of more than a dozen cases runs in parts of a dozen, side by side.
#   SPLIT: families whose cases are slow enough to run as a test each.
#
# The families are read from the executable after each build (as
# gtest_discover_tests does) and given to CTest through an include file.
function(velmora_test_families target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SPLIT;ENVIRONMENT")
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_families.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND}
            -D "EXECUTABLE=$<TARGET_FILE:${target}>"
            -D "TARGET=${target}"
            -D "OUTPUT=${list_file}"
            -D "SPLIT=${arg_SPLIT}"
            -D "CHUNK=12"
            -D "ENVIRONMENT=${arg_ENVIRONMENT}"
            -P "${PROJECT_SOURCE_DIR}/cmake/ListTestFamilies.cmake"
    VERBATIM BYPRODUCTS "${list_file}")
  file(WRITE "${include_file}"
       "if(EXISTS \"${list_file}\")\n  include(\"${list_file}\")\nelse()\n"
       "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
