# Run by every build (cmake -P) before dulo_core compiles: fails when a
# source file sits in a folder without a row in cmake/Layers.cmake, or
# includes a header of ours from a folder its row does not allow.
#
#   -DSOURCE_DIR=<source root> -DFILE_LIST=<file of relative paths> -DSTAMP=<file>
#
# An include is ours when it names a file under the source root: quoted
# includes are looked up beside the including file first, as the compiler
# does, then from the root; angle includes from the root. A quoted include of
# a file that does not exist (yet) counts as ours when its first folder is
# one of the table's.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/LayerRules.cmake")
dulo_read_layers("${SOURCE_DIR}")

file(STRINGS "${FILE_LIST}" files)
set(errors)
foreach(file IN LISTS files)
  get_filename_component(dir "${file}" DIRECTORY)
  dulo_row_of("${dir}" row)
  if(row STREQUAL "")
    list(APPEND errors "${file}: the folder ${dir}/ has no row in cmake/Layers.cmake (add one: which target it builds into, which folders it may include)")
    continue()
  endif()
  set(allowed ${DULO_LAYER_ALLOWED_${row}})
  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "include[ \t]*([<\"])([^>\"]+)[>\"]")
      continue()
    endif()
    set(quote "${CMAKE_MATCH_1}")
    set(name "${CMAKE_MATCH_2}")
    set(target_file "")
    if(quote STREQUAL "\"" AND EXISTS "${SOURCE_DIR}/${dir}/${name}")
      cmake_path(SET target_file NORMALIZE "${dir}/${name}")
    elseif(EXISTS "${SOURCE_DIR}/${name}")
      cmake_path(SET target_file NORMALIZE "${name}")
    elseif(quote STREQUAL "\"" AND name MATCHES "^([^/]+)/")
      if(CMAKE_MATCH_1 IN_LIST DULO_LAYER_ROOTS)
        set(target_file "${name}")
      endif()
    endif()
    if(target_file STREQUAL "")
      continue()
    endif()
    get_filename_component(target_dir "${target_file}" DIRECTORY)
    if(target_dir IN_LIST allowed)
      continue()
    endif()
    # Within a row that covers its sub-folders, the whole sub-tree is its own.
    if(DULO_LAYER_RECURSIVE_${row} AND (target_dir STREQUAL row OR target_dir MATCHES "^${row}/"))
      continue()
    endif()
    string(REPLACE ";" "/ " shown "${DULO_LAYER_ALLOWED_${row}}")
    list(APPEND errors "${file}: includes \"${name}\" from ${target_dir}/, which the row of ${row}/ in cmake/Layers.cmake does not allow (it may include ${shown}/)")
  endforeach()
endforeach()

if(errors)
  list(LENGTH errors count)
  string(REPLACE ";" "\n  " text "${errors}")
  message(FATAL_ERROR "Layer check: ${count} problem(s)\n  ${text}\n")
endif()
file(TOUCH "${STAMP}")
