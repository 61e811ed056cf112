# Project-wide build settings and helpers.
set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTORCC ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

include(GNUInstallDirs)
include(ExportHeaders)

# The host's message pattern names file, line and function, in release builds too.
add_compile_definitions(QT_MESSAGELOGCONTEXT)

find_package(Qt5 5.15 REQUIRED COMPONENTS Core Gui Widgets Network Sql Test LinguistTools)

# Everything the host and the tests run lands in one tree, laid out as installed,
# so that the demo host finds its plug-ins and translations from the build tree too.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/${CMAKE_INSTALL_LIBDIR}")
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/${CMAKE_INSTALL_LIBDIR}")
# The host's libraries are its own, not a public API: they go to its own library folder, beside
# its plug-ins, so that generic names such as libHostCore.so never reach the system's.
set(FWCFG_PRIVATE_LIBRARY_INSTALL_DIR "${CMAKE_INSTALL_LIBDIR}/zephon")
set(FWCFG_PLUGIN_INSTALL_DIR "${FWCFG_PRIVATE_LIBRARY_INSTALL_DIR}/plugins")
set(FWCFG_TRANSLATIONS_INSTALL_DIR "${CMAKE_INSTALL_DATADIR}/zephon/translations")
set(FWCFG_DEMO_INSTALL_DIR "${CMAKE_INSTALL_DATADIR}/zephon/demo")
set(FWCFG_PLUGIN_OUTPUT_DIR "${CMAKE_BINARY_DIR}/${FWCFG_PLUGIN_INSTALL_DIR}")
set(FWCFG_TRANSLATIONS_OUTPUT_DIR "${CMAKE_BINARY_DIR}/${FWCFG_TRANSLATIONS_INSTALL_DIR}")
set(FWCFG_DEMO_OUTPUT_DIR "${CMAKE_BINARY_DIR}/${FWCFG_DEMO_INSTALL_DIR}")
set(CMAKE_INSTALL_RPATH "$ORIGIN/../${FWCFG_PRIVATE_LIBRARY_INSTALL_DIR}")

if(FWCFG_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# lld links the hundred test programs, sanitizers and debug information included, in a third of
# the time of the default linker; where it is missing the default one links.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld FWCFG_HAVE_LLD)
if(FWCFG_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# With FWCFG_UNITY_BUILD (./run test sets it), each library and program compiles its sources in
# batches: the headers, Qt's above all, are read once a batch rather than once a file, and the
# libraries of a fresh test build compile in half the time. A test program is one file and
# stays apart (fwcfg_add_qtest).
option(FWCFG_UNITY_BUILD "Compile the sources of each library and program in batches" OFF)
set(CMAKE_UNITY_BUILD ${FWCFG_UNITY_BUILD})

# Our own code builds without warnings; third-party headers are included as system headers.
function(fwcfg_strict_warnings target)
  # -Winvalid-pch: a precompiled header that the compiler cannot use would only make the build slow.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Winvalid-pch)
  # qCDebug(category) expands to a variadic macro called without variadic arguments.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${target} PRIVATE -Wno-gnu-zero-variadic-macro-arguments)
  endif()
  target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
endfunction()

# The Qt headers every test program includes, compiled once by the target TestPrecompiledQt
# (tests/precompiled) and reused by each test; a test links the Qt modules of that header, so
# that it is compiled with the same definitions as the header was.
set(FWCFG_TEST_QT_MODULES Qt5::Test Qt5::Widgets Qt5::Network)

# One QtTest program: fwcfg_add_qtest(tst_name [WAITS] SOURCES ... LIBRARIES ...)
#
# ./run test gives ctest FWCFG_TEST_SLOTS_PER_JOB slots for each build job, and one job's slots but
# one more: a test that computes takes the slots of one job (PROCESSORS), so that no more of them
# run at once than there are jobs, and one that mostly waits on a simulated device or a timer
# (WAITS) takes one and runs beside them.
function(fwcfg_add_qtest name)
  cmake_parse_arguments(ARG "WAITS" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${FWCFG_TEST_QT_MODULES} ${ARG_LIBRARIES})
  target_precompile_headers(${name} REUSE_FROM TestPrecompiledQt)
  # Its one source gains nothing from a batch; included into one, its test class, whose members
  # use types of an anonymous namespace, would draw GCC's -Wsubobject-linkage.
  set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
  # A test's moc output is included by its own source; the unit moc leaves is empty, and loading
  # the precompiled header would be all its cost.
  set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp"
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  fwcfg_strict_warnings(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    TIMEOUT 300
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software;ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  if(ARG_WAITS)
    fwcfg_test_waits(${name})
  else()
    fwcfg_test_computes(${name})
  endif()
endfunction()

# ./run test gives ctest this many slots per build job; keep the two in step.
set(FWCFG_TEST_SLOTS_PER_JOB 8)

# A test that keeps a core busy while it runs: it takes the slots of one job.
function(fwcfg_test_computes name)
  set_tests_properties(${name} PROPERTIES PROCESSORS ${FWCFG_TEST_SLOTS_PER_JOB})
endfunction()

# A test that mostly waits takes one slot, and starts before those that compute: the waiting ones
# are the longest, and a run that has timed none yet (a fresh clone) would start them last.
function(fwcfg_test_waits name)
  set_tests_properties(${name} PROPERTIES COST 100)
endfunction()

# Host libraries are shared by the host and every plug-in; they install beside each other, in the
# host's own library folder, where they find each other.
function(fwcfg_install_library target)
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
  install(TARGETS ${target} LIBRARY DESTINATION "${FWCFG_PRIVATE_LIBRARY_INSTALL_DIR}")
endfunction()
