# The layer check refuses an include against the table: run with
#   cmake -DSOURCE_DIR=<source root> -DWORK_DIR=<scratch folder> -P <this file>
# It lays out a small tree with the real table and a few files, runs the
# check over them, and fails unless each bad include is named.
cmake_minimum_required(VERSION 3.25)

function(run_check tree files expect)
  string(REPLACE ";" "\n" listed "${files}")
  file(WRITE "${tree}/files.txt" "${listed}\n")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${tree} -DFILE_LIST=${tree}/files.txt -DSTAMP=${tree}/stamp
            -P "${SOURCE_DIR}/cmake/CheckLayers.cmake"
    RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
  if(expect STREQUAL "")
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "the check refused an allowed include:\n${err}")
    endif()
    return()
  endif()
  if(rc EQUAL 0)
    message(FATAL_ERROR "the check passed, but should have refused: ${expect}")
  endif()
  foreach(text IN LISTS expect)
    string(FIND "${err}" "${text}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the check's message lacks \"${text}\":\n${err}")
    endif()
  endforeach()
endfunction()

set(tree "${WORK_DIR}/layers")
file(REMOVE_RECURSE "${tree}")
file(MAKE_DIRECTORY "${tree}/cmake")
file(COPY "${SOURCE_DIR}/cmake/Layers.cmake" "${SOURCE_DIR}/cmake/LayerRules.cmake" DESTINATION "${tree}/cmake")
foreach(header calc/TaxCalcUnit.h validation/OXREdit.h framework/base/SharedRoutines.h report/ReportRender.h
               report/base/ReportLayout.h store/FieldRoutines.h platform/Cp1252.h)
  file(WRITE "${tree}/${header}" "#pragma once\n")
endforeach()

# Allowed: the store on the platform, the report layer on the store's level.
file(WRITE "${tree}/store/Good.cpp" "#include \"store/FieldRoutines.h\"\n#include \"platform/Cp1252.h\"\n")
run_check("${tree}" "store/Good.cpp" "")

# The store reaching up, and the platform reaching into the report layer.
file(WRITE "${tree}/store/Up.cpp"
  "#include \"calc/TaxCalcUnit.h\"\n#include \"validation/OXREdit.h\"\n#include \"framework/base/SharedRoutines.h\"\n")
file(WRITE "${tree}/platform/Into.cpp" "#include \"report/ReportRender.h\"\n#include \"report/base/ReportLayout.h\"\n")
run_check("${tree}" "store/Up.cpp;platform/Into.cpp"
  "store/Up.cpp: includes \"calc/TaxCalcUnit.h\";store/Up.cpp: includes \"validation/OXREdit.h\";store/Up.cpp: includes \"framework/base/SharedRoutines.h\";platform/Into.cpp: includes \"report/ReportRender.h\";platform/Into.cpp: includes \"report/base/ReportLayout.h\"")

# A table in which two folders may include each other is refused outright.
file(APPEND "${tree}/cmake/Layers.cmake" "dulo_layer(scratch/a dulo_core scratch/b)\ndulo_layer(scratch/b dulo_core scratch/a)\n")
run_check("${tree}" "store/Good.cpp" "scratch/a/ and scratch/b/ may include each other")
