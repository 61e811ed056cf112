# fwcfg_export_headers(TARGET PREFIX)
#
# A target's include path shows its own headers and nothing beside them. Each header among the
# target's sources gets a forwarding header under ${CMAKE_CURRENT_BINARY_DIR}/include/TARGET/PREFIX/,
# and that folder becomes the target's include directory: code keeps writing <PREFIX/header.h>, a
# library that links TARGET sees its headers, and a header of a library not linked is not found
# instead of building by accident. Forwarding (rather than copying or linking) keeps the one real
# file on the compiler's path, so diagnostics, #pragma once and quoted includes see the source tree.
# Call it after every header of the target is listed.
function(fwcfg_export_headers target prefix)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(include_root "${CMAKE_CURRENT_BINARY_DIR}/include/${target}")
  set(export_dir "${include_root}/${prefix}")

  set(exported "")
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.h$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${source_dir}" NORMALIZE OUTPUT_VARIABLE header)
    cmake_path(GET header FILENAME name)
    # Written only when the content changes, so that a new configure rebuilds nothing.
    file(CONFIGURE OUTPUT "${export_dir}/${name}" CONTENT "#include \"${header}\"\n")
    list(APPEND exported "${export_dir}/${name}")
  endforeach()

  # A header taken off the list must stop resolving.
  file(GLOB stale "${export_dir}/*.h")
  list(REMOVE_ITEM stale ${exported})
  if(stale)
    file(REMOVE ${stale})
  endif()

  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${include_root}")
  else()
    target_include_directories(${target} PUBLIC "${include_root}")
  endif()
endfunction()
