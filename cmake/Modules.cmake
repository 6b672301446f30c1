# Loadable modules: dulo_add_module(name exportedRunName sources...)
#
# Builds `name`.so (no "lib" prefix) next to the program and the test
# binaries. Only the four exports of the module call stay visible (the run
# export named `exportedRunName`, GetFailedScreenIndex, FreeDLLResources,
# CheckVersion); every archive linked in (its own copy of dulo_core and
# dulo_ui) stays local to the module, and nothing may be left undefined, so
# a module never binds to the program's symbols.
function(dulo_add_module name runExport)
  add_library(${name} MODULE ${ARGN})
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${name}.exports")
  file(CONFIGURE OUTPUT "${script}" CONTENT
    "{ global: ${runExport}; GetFailedScreenIndex; FreeDLLResources; CheckVersion; local: *; };\n")
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}"
    LINK_DEPENDS "${script}")
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_options(${name} PRIVATE
    "LINKER:--version-script=${script}" "LINKER:--exclude-libs,ALL" "LINKER:--no-undefined")
endfunction()
