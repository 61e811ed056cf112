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

find_package(Qt5 5.15 REQUIRED COMPONENTS Core Gui Widgets Network Test LinguistTools)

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

# Our own code builds without warnings; third-party headers are included as system headers.
function(fwcfg_strict_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
  # qCDebug(category) expands to a variadic macro called without variadic arguments.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${target} PRIVATE -Wno-gnu-zero-variadic-macro-arguments)
  endif()
  target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
endfunction()

# One QtTest program: fwcfg_add_qtest(tst_name SOURCES ... LIBRARIES ...)
function(fwcfg_add_qtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt5::Test ${ARG_LIBRARIES})
  fwcfg_strict_warnings(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    TIMEOUT 300
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software;ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endfunction()

# Host libraries are shared by the host and every plug-in; they install beside each other, in the
# host's own library folder, where they find each other.
function(fwcfg_install_library target)
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
  install(TARGETS ${target} LIBRARY DESTINATION "${FWCFG_PRIVATE_LIBRARY_INSTALL_DIR}")
endfunction()
