cmake_minimum_required(VERSION 3.25)
# Includes point down: each engine room may include the rooms below it and
# itself, the engine never a front end nor Qt, and a front end never another
# front end (desktop/ is shared by the window and the command line).
#   cmake -DSOURCE_DIR=<tree> [-DSTAMP=<file>] -P IncludeRules.cmake
# Fails naming every include that runs back up; writes STAMP when none does.

# The engine's rooms, lowest first.
set(rooms geometry surface lighting modes text press views)

# What each front end may include, besides every room.
set(front_ends desktop cli window web)
set(may_desktop desktop)
set(may_cli desktop cli)
set(may_window desktop window)
# The page names the release as the desktop does, from the header the build
# writes from desktop/Version.h.in.
set(may_web web desktop/Version.h)

function(english_list out)
  list(TRANSFORM ARGN APPEND "/" REGEX "^[^.]*$")
  list(LENGTH ARGN count)
  if(count GREATER 1)
    list(POP_BACK ARGN last)
    list(JOIN ARGN ", " text)
    set(text "${text} and ${last}")
  else()
    set(text "${ARGN}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(refusals "")

# Appends to `refusals` each include of `file` that `allowed` does not hold.
# A quoted include is allowed when its first folder, or the whole path, is
# in `allowed`; Qt's headers (<Q...>) only where `qt` is true.
function(check_file file folder allowed qt)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
  file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
  english_list(may ${allowed})
  if(NOT qt)
    set(may "${may} (never Qt)")
  endif()
  foreach(line IN LISTS lines)
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(path "${CMAKE_MATCH_1}")
      string(REGEX MATCH "^[^/]+" top "${path}")
      if(path MATCHES "/" AND (top IN_LIST allowed OR path IN_LIST allowed))
        continue()
      endif()
      if(NOT path MATCHES "/" AND NOT folder IN_LIST rooms)
        continue()  # a front end's generated headers sit beside its own
      endif()
      set(path "\"${path}\"")
    elseif(line MATCHES "#[ \t]*include[ \t]*<(Q[^>]*)>")
      set(path "<${CMAKE_MATCH_1}>")
      if(qt)
        continue()
      endif()
    else()
      continue()
    endif()
    list(APPEND refusals "${shown} includes ${path}, but ${folder}/ may include only ${may}.")
  endforeach()
  set(refusals "${refusals}" PARENT_SCOPE)
endfunction()

set(below "")
foreach(room IN LISTS rooms)
  list(APPEND below ${room})
  file(GLOB files "${SOURCE_DIR}/engine/${room}/*.h" "${SOURCE_DIR}/engine/${room}/*.cpp")
  foreach(file IN LISTS files)
    check_file("${file}" ${room} "${below}" FALSE)
  endforeach()
endforeach()
# A folder under engine/ that is not a room has no place in the order.
file(GLOB entries LIST_DIRECTORIES true "${SOURCE_DIR}/engine/*")
foreach(entry IN LISTS entries)
  get_filename_component(name "${entry}" NAME)
  if(IS_DIRECTORY "${entry}" AND NOT name IN_LIST rooms)
    list(APPEND refusals "engine/${name}/ is not one of the engine's rooms: add it to the order in cmake/IncludeRules.cmake.")
  endif()
endforeach()

foreach(front IN LISTS front_ends)
  file(GLOB files "${SOURCE_DIR}/${front}/*.h" "${SOURCE_DIR}/${front}/*.cpp")
  set(qt TRUE)
  if(front STREQUAL "web")
    set(qt FALSE)
  endif()
  foreach(file IN LISTS files)
    check_file("${file}" ${front} "${rooms};${may_${front}}" ${qt})
  endforeach()
endforeach()

if(refusals)
  list(JOIN refusals "\n  " text)
  message(FATAL_ERROR "Includes must point down (engine/README.md):\n  ${text}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
