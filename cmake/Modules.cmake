# A library the program loads, built next to the program and the test
# binaries: dulo_add_loadable(name "export;..." sources...) builds `name`.so
# (no "lib" prefix) whose dynamic symbol table holds only the exports named;
# every archive linked in stays local to it, and nothing may be left
# undefined, so it never binds to the program's symbols.
function(dulo_add_loadable name exports)
  add_library(${name} MODULE ${ARGN})
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${name}.exports")
  list(JOIN exports "; " globals)
  file(CONFIGURE OUTPUT "${script}" CONTENT "{ global: ${globals}; local: *; };\n")
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}"
    LINK_DEPENDS "${script}")
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_options(${name} PRIVATE
    "LINKER:--version-script=${script}" "LINKER:--exclude-libs,ALL")
  # Under clang's sanitizers a library leaves the sanitizer run time to the
  # program that loads it, so only an unsanitized build can insist.
  if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
    target_link_options(${name} PRIVATE "LINKER:--no-undefined")
  endif()
endfunction()

# Loadable modules: dulo_add_module(name exportedRunName sources...)
#
# A loadable library whose exports are the four of the module call (the run
# export named `exportedRunName`, GetFailedScreenIndex, FreeDLLResources,
# CheckVersion); it links its own copies of dulo_core and dulo_ui.
function(dulo_add_module name runExport)
  dulo_add_loadable(${name} "${runExport};GetFailedScreenIndex;FreeDLLResources;CheckVersion" ${ARGN})
endfunction()

# The real modules and their unit tests, made once the layer table has sorted
# the sources (at the end of the top-level CMakeLists.txt): a module's .so is
# its exports (folder modules/<code>/library) linking its static library, the
# shell's and its own copies of dulo_core and dulo_ui. Each built module file
# also stands in the tests' module folder under its program name.
function(dulo_add_real_modules)
  foreach(pair IN ITEMS "duloCGT2008;RunCGTModule;dulo_cgt" "duloFTB2008;RunFTBModule;dulo_ftb")
    list(GET pair 0 name)
    list(GET pair 1 runExport)
    list(GET pair 2 library)
    if(NOT DULO_SOURCES_${name} OR NOT TARGET ${library})
      continue()
    endif()
    dulo_add_module(${name} ${runExport} ${DULO_SOURCES_${name}})
    target_link_libraries(${name} PRIVATE ${library})
    if(TARGET dulo_ui_tests)
      add_dependencies(dulo_ui_tests ${name})
      target_compile_definitions(dulo_ui_tests PRIVATE ${name}_FILE="$<TARGET_FILE:${name}>")
    endif()
    if(TARGET dulo_bench)
      add_dependencies(dulo_bench ${name})
      target_compile_definitions(dulo_bench PRIVATE ${name}_FILE="$<TARGET_FILE:${name}>")
    endif()
    add_test(NAME ${name}Symbols COMMAND sh ${CMAKE_SOURCE_DIR}/tests/modules/check_module_symbols.sh
      $<TARGET_FILE:${name}> $<TARGET_FILE:dulo> ${runExport})
  endforeach()

  if(DULO_SOURCES_dulo_cgt_tests AND TARGET dulo_cgt)
    add_executable(dulo_cgt_tests ${DULO_SOURCES_dulo_test_support} ${DULO_SOURCES_dulo_cgt_tests})
    target_compile_definitions(dulo_cgt_tests PRIVATE DULO_TEST_WIDGETS=1)
    target_include_directories(dulo_cgt_tests PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(dulo_cgt_tests PRIVATE dulo_cgt Qt6::Test GTest::gtest GTest::gmock)
    dulo_batch_test_program(dulo_cgt_tests)
    dulo_widget_test_headers(dulo_cgt_tests <gtest/gtest.h> <QTest>)
    dulo_discover_widget_tests(dulo_cgt_tests)
  endif()

  # The module's screens measured on its own library (the program's
  # benchmarks link the program, not the module).
  if(DULO_SOURCES_dulo_cgt_bench AND TARGET dulo_cgt AND TARGET benchmark::benchmark)
    add_executable(dulo_cgt_bench ${DULO_SOURCES_dulo_cgt_bench})
    target_include_directories(dulo_cgt_bench PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(dulo_cgt_bench PRIVATE dulo_cgt benchmark::benchmark)
  endif()

  if(DULO_SOURCES_dulo_ftb_tests AND TARGET dulo_ftb)
    add_executable(dulo_ftb_tests ${DULO_SOURCES_dulo_test_support} ${DULO_SOURCES_dulo_ftb_tests})
    target_compile_definitions(dulo_ftb_tests PRIVATE DULO_TEST_WIDGETS=1)
    target_include_directories(dulo_ftb_tests PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(dulo_ftb_tests PRIVATE dulo_ftb Qt6::Test GTest::gtest GTest::gmock)
    dulo_batch_test_program(dulo_ftb_tests)
    dulo_widget_test_headers(dulo_ftb_tests <gtest/gtest.h> <QTest>)
    dulo_discover_widget_tests(dulo_ftb_tests)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL dulo_add_real_modules)
