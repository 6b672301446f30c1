# The layer table: the one place that says where code goes.
#
# One row per folder that holds C++ sources (*.cpp, *.h). A row covers that
# folder's own files only; a sub-folder has a row of its own, unless its
# parent's row says RECURSIVE.
#
#   dulo_layer(<folder>  <builds into>  [RECURSIVE]  [may include...])
#
#   folder        path from the source root, no trailing "/".
#   builds into   the target the folder's files are compiled into:
#                   dulo_core      widget-free library (Qt Core, Qt Xml, OpenSSL)
#                   dulo_ui        widget library above dulo_core (+ Qt Widgets, Qt Network)
#                   dulo_app       the program's library (the executable adds main.cpp)
#                   dulo_app_screens
#                                  sources compiled into each program that
#                                  links dulo_app (its static initialisers
#                                  always run)
#                   dulo_shell, dulo_cgt, dulo_ftb
#                                  a module's own library, linking dulo_core and dulo_ui
#                   duloCGT2008, duloFTB2008
#                                  a module's .so: its exports, linking its library
#                   dulo_cgt_tests the capital gains module's unit tests
#                   dulo_cgt_bench the capital gains module's benchmarks
#                   dulo_bench_bare
#                                  the start-up benchmark's bare Qt program
#                   dulo_bench_measure
#                                  the start-up benchmark's measuring launcher
#                   dulo_ftb_tests the family tax benefit module's unit tests
#                   dulo_core_tests, dulo_ui_tests, dulo_test_support (both test
#                                  binaries), dulo_bench, dulo_fuzz (one program a file)
#                   dulo_test_modules
#                                  the module hand-over's test libraries, one
#                                  dulo_add_module call each in CMakeLists.txt
#                   SUBDIRECTORY   the folder's own CMakeLists.txt builds it
#                                  (add_subdirectory); covers its sub-folders
#   RECURSIVE     the row also covers sub-folders that have no row of their own.
#   may include   folders whose headers the folder's files may include, besides
#                 their own folder. A target name stands for every folder that
#                 builds into it. Nothing else may be included: the build fails
#                 (cmake/CheckLayers.cmake) on another include of ours, and on a
#                 source file in a folder that has no row.
#
# A row whose folder does not exist yet costs nothing. A new folder adds its
# row here, and nowhere else.

#          folder                  builds into        may include
# -- widget-free core ------------------------------------------------------
dulo_layer(platform                dulo_core)
dulo_layer(store/tree              dulo_core)
dulo_layer(store                   dulo_core          store/tree platform)
dulo_layer(framework/base          dulo_core          store store/tree platform)
dulo_layer(calc                    dulo_core          store store/tree platform)
dulo_layer(validation              dulo_core          store store/tree platform framework/base calc prefill/base)
dulo_layer(prefill/base            dulo_core          store store/tree platform framework/base)
dulo_layer(online/base             dulo_core          store store/tree platform framework/base prefill/base)
dulo_layer(report/base             dulo_core          platform)
dulo_layer(print                   dulo_core          store store/tree platform framework/base calc validation prefill/base report/base)

# -- widgets (framework never includes the folders above it) ----------------
dulo_layer(framework               dulo_ui            framework/base store store/tree platform)
dulo_layer(report                  dulo_ui            dulo_core framework)
dulo_layer(screens/shared          dulo_ui            dulo_core framework)
dulo_layer(prefill                 dulo_ui            dulo_core framework online)
dulo_layer(online                  dulo_ui            dulo_core framework)

# -- the program (its screens reach the frame, program/FrameWnd.h, and
#    register themselves through program/ScreenRegistry.h) -----------------
dulo_layer(program                 dulo_app           dulo_core dulo_ui)
dulo_layer(screens                 dulo_app           dulo_core dulo_ui program)
dulo_layer(screens/income          dulo_app           dulo_core dulo_ui program screens)
dulo_layer(screens/business        dulo_app           dulo_core dulo_ui program screens screens/income)
dulo_layer(screens/deductions      dulo_app           dulo_core dulo_ui program screens screens/income)
dulo_layer(screens/offsets         dulo_app           dulo_core dulo_ui program screens screens/income)
dulo_layer(online/screens          dulo_app           dulo_core dulo_ui program screens)
dulo_layer(prefill/screens         dulo_app           dulo_core dulo_ui program screens)
dulo_layer(print/screens           dulo_app           dulo_core dulo_ui program screens)
# the list of every screen family, compiled into each program that links
# dulo_app (nothing includes it)
dulo_layer(screens/families        dulo_app_screens   dulo_core dulo_ui program screens screens/income screens/business
                                                      screens/deductions screens/offsets online/screens prefill/screens print/screens)

# -- the modules (each its own library; never the program's) ----------------
dulo_layer(modules/shell           dulo_shell         dulo_core dulo_ui)
dulo_layer(modules/cgt             dulo_cgt           dulo_core dulo_ui modules/shell)
dulo_layer(modules/ftb             dulo_ftb           dulo_core dulo_ui modules/shell)
# each module's exports: the sources of its .so (cmake/Modules.cmake)
dulo_layer(modules/cgt/library     duloCGT2008        dulo_core dulo_ui modules/shell modules/cgt)
dulo_layer(modules/ftb/library     duloFTB2008        dulo_core dulo_ui modules/shell modules/ftb)

# -- tools ------------------------------------------------------------------
dulo_layer(tools/testpeer          SUBDIRECTORY)      # the test peer links none of ours

# -- tests and benchmarks ---------------------------------------------------
dulo_layer(tests/support           dulo_test_support  dulo_core dulo_ui)
dulo_layer(tests/store             dulo_core_tests    dulo_core dulo_test_support)
dulo_layer(tests/calc              dulo_core_tests    dulo_core dulo_test_support tests/store)
dulo_layer(tests/validation        dulo_core_tests    dulo_core dulo_test_support tests/store)
dulo_layer(tests/platform          dulo_core_tests    dulo_core dulo_test_support)
dulo_layer(tests/framework/base    dulo_core_tests    dulo_core dulo_test_support tests/framework)
dulo_layer(tests/print             dulo_core_tests    dulo_core dulo_test_support tests/store tests/calc)
dulo_layer(tests/prefill/base      dulo_core_tests    dulo_core dulo_test_support tests/store)
dulo_layer(tests/online/base       dulo_core_tests    dulo_core dulo_test_support tests/store)
dulo_layer(tests/framework         dulo_ui_tests      dulo_core dulo_ui dulo_test_support)
dulo_layer(tests/report/base       dulo_core_tests    dulo_core dulo_test_support)
dulo_layer(tests/report            dulo_ui_tests      dulo_core dulo_ui dulo_test_support)
dulo_layer(tests/program           dulo_ui_tests      dulo_core dulo_ui dulo_app dulo_test_support tests/framework tests/store tests/report)
dulo_layer(tests/screens           dulo_ui_tests      dulo_core dulo_ui dulo_app dulo_test_support tests/program tests/framework tests/store)
dulo_layer(tests/screens/income    dulo_ui_tests      dulo_core dulo_ui dulo_app dulo_test_support tests/screens tests/program tests/framework tests/store)
dulo_layer(tests/screens/business  dulo_ui_tests      dulo_core dulo_ui dulo_app dulo_test_support tests/screens tests/program tests/framework tests/store)
dulo_layer(tests/screens/deductions dulo_ui_tests     dulo_core dulo_ui dulo_app dulo_test_support tests/screens tests/program tests/framework tests/store)
dulo_layer(tests/screens/offsets   dulo_ui_tests      dulo_core dulo_ui dulo_app dulo_test_support tests/screens tests/program tests/framework tests/store)
dulo_layer(tests/screens/shared    dulo_ui_tests      dulo_core dulo_ui dulo_app dulo_test_support tests/screens tests/program tests/framework tests/store)
dulo_layer(tests/online            dulo_ui_tests      dulo_core dulo_ui dulo_app dulo_test_support tests/program tests/framework tests/store)
dulo_layer(tests/online/screens    dulo_ui_tests      dulo_core dulo_ui dulo_app dulo_test_support tests/screens tests/program tests/framework tests/store tests/online)
dulo_layer(tests/prefill           dulo_ui_tests      dulo_core dulo_ui dulo_app dulo_test_support tests/program tests/framework tests/store tests/online)
dulo_layer(tests/prefill/screens   dulo_ui_tests      dulo_core dulo_ui dulo_app dulo_test_support tests/screens tests/program tests/framework tests/store)
dulo_layer(tests/print/screens     dulo_ui_tests      dulo_core dulo_ui dulo_app dulo_test_support tests/screens tests/program tests/framework tests/store tests/print)
dulo_layer(tests/print/layouts     dulo_ui_tests      dulo_core dulo_ui dulo_test_support tests/report)
dulo_layer(tests/modules           dulo_ui_tests      dulo_core dulo_ui dulo_app dulo_test_support tests/program tests/framework tests/store)
dulo_layer(tests/modules/testlib   dulo_test_modules  dulo_core dulo_ui)
dulo_layer(tests/modules/shell     dulo_cgt_tests     dulo_core dulo_ui dulo_test_support modules/shell modules/cgt)
dulo_layer(tests/modules/cgt       dulo_cgt_tests     dulo_core dulo_ui dulo_test_support modules/shell modules/cgt tests/modules/shell)
dulo_layer(tests/modules/ftb       dulo_ftb_tests     dulo_core dulo_ui dulo_test_support modules/shell modules/ftb tests/modules/shell)
dulo_layer(tests/fuzz              dulo_fuzz          dulo_core)
dulo_layer(bench                   dulo_bench         dulo_core dulo_ui dulo_app dulo_test_support tests/store tests/framework tests/validation modules/shell modules/ftb modules/cgt tests/print)
dulo_layer(bench/cgt               dulo_cgt_bench     dulo_core dulo_ui modules/shell modules/cgt)
dulo_layer(bench/bare              dulo_bench_bare)
dulo_layer(bench/measure           dulo_bench_measure)
