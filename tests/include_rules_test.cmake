cmake_minimum_required(VERSION 3.25)
# Runs cmake/IncludeRules.cmake over small trees of one file each: the
# includes that point down pass, each that runs back up is refused by name.
#   cmake -DSOURCE_DIR=<project> -DWORK=<scratch folder> -P include_rules_test.cmake

# name | file | include line | what the check prints ("" when it passes)
set(cases
  "room below|engine/press/A.cpp|#include \"modes/Split.h\"|"
  "own room|engine/text/A.h|#include \"text/Setup.h\"|"
  "room above|engine/modes/A.cpp|#include \"press/Press.h\"|engine/modes/A.cpp includes \"press/Press.h\""
  "lowest room reaching up|engine/geometry/A.h|  #  include \"surface/Surface.h\"|engine/geometry/A.h includes \"surface/Surface.h\""
  "engine including Qt|engine/views/A.cpp|#include <QImage>|engine/views/A.cpp includes <QImage>"
  "engine including a front end|engine/views/A.cpp|#include \"desktop/PngWriter.h\"|includes \"desktop/PngWriter.h\""
  "engine include naming no room|engine/lighting/A.h|#include \"Illumination.h\"|includes \"Illumination.h\""
  "folder outside the order|engine/render/A.cpp|#include \"geometry/Bod.h\"|engine/render/ is not one of the engine's rooms"
  "window on the shared desktop and Qt|window/A.cpp|#include \"desktop/PngWriter.h\"\n#include <QWidget>|"
  "command line including the window|cli/A.cpp|#include \"window/MainWindow.h\"|cli/A.cpp includes \"window/MainWindow.h\""
  "page including Qt|web/A.cpp|#include <QString>|web/A.cpp includes <QString>"
  "page naming the release|web/A.cpp|#include \"desktop/Version.h\"|"
  "page including the desktop|web/A.cpp|#include \"desktop/PngWriter.h\"|web/A.cpp includes \"desktop/PngWriter.h\"")

set(failures "")
set(index 0)
foreach(row IN LISTS cases)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 name)
  list(GET fields 1 file)
  list(GET fields 2 line)
  list(LENGTH fields count)
  set(expected "")
  if(count GREATER 3)
    list(GET fields 3 expected)
  endif()
  math(EXPR index "${index} + 1")
  set(tree "${WORK}/case${index}")
  file(REMOVE_RECURSE "${tree}")
  string(REPLACE "\\n" "\n" line "${line}")
  file(WRITE "${tree}/${file}" "#pragma once\n${line}\n#include <vector>\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${SOURCE_DIR}/cmake/IncludeRules.cmake
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(REGEX REPLACE "[ \n]+" " " out "${out}")
  if(expected STREQUAL "")
    if(NOT rc EQUAL 0)
      string(REPLACE ";" "," out "${out}")
      list(APPEND failures "${name}: refused, but the include points down: ${out}")
    endif()
  elseif(rc EQUAL 0)
    list(APPEND failures "${name}: passed, but the include runs back up")
  else()
    string(FIND "${out}" "${expected}" at)
    if(at EQUAL -1)
      list(APPEND failures "${name}: refused without saying ${expected}: ${out}")
    endif()
  endif()
endforeach()

# The project's own tree passes.
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR} -P ${SOURCE_DIR}/cmake/IncludeRules.cmake
                RESULT_VARIABLE rc ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  list(APPEND failures "the project's tree: ${out}")
endif()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
