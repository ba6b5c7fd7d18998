# qn_add_plugin(): one VST 2.4 plug-in library that exports only its entry points.
#
#   qn_add_plugin(NAME QN_Example SOURCES a.cpp b.cpp [LIBRARIES lib...]
#                 [OUTPUT_DIRECTORY dir] [RESOURCES dir] [NO_INSTALL])
#
# Builds NAME.so (NAME.dll on Windows) without a "lib" prefix, exporting VSTPluginMain and
# main and nothing else. The plug-in's own sources also form the static library
# NAME_objects, which tests link to reach the plug-in's classes without the entry.
# The pictures of RESOURCES (by default resources/NAME) are embedded in both. The address
# its info button opens is the cache setting NAME_PAGE, handed to the sources as
# QN_PRODUCT_PAGE; by default the page docs/NAME.html, which is copied beside the library.
# `cmake --install` puts the library and its page into QN_VST_DIR, unless NO_INSTALL.
function(qn_add_plugin)
  cmake_parse_arguments(QN "NO_INSTALL" "NAME;OUTPUT_DIRECTORY;RESOURCES" "SOURCES;LIBRARIES"
                        ${ARGN})
  if(NOT QN_OUTPUT_DIRECTORY)
    set(QN_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/plugins)
  endif()
  if(NOT QN_RESOURCES)
    set(QN_RESOURCES ${PROJECT_SOURCE_DIR}/resources/${QN_NAME})
  endif()
  set(${QN_NAME}_PAGE "${QN_NAME}.html" CACHE STRING
      "Address the info button of ${QN_NAME} opens; a bare file name lies beside the plug-in")
  add_library(${QN_NAME}_objects STATIC ${QN_SOURCES})
  target_include_directories(${QN_NAME}_objects PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${QN_NAME}_objects PUBLIC qn_core qn_dsp qn_gui qn_vst2 ${QN_LIBRARIES})
  target_compile_definitions(${QN_NAME}_objects PRIVATE
                             QN_PRODUCT_PAGE="${${QN_NAME}_PAGE}")
  qn_embed_resources(TARGET ${QN_NAME}_objects DIRECTORY ${QN_RESOURCES})

  add_library(${QN_NAME} SHARED $<TARGET_OBJECTS:qn_vst2_entry>)
  target_link_libraries(${QN_NAME} PRIVATE ${QN_NAME}_objects)
  # The editor shows in the host's window: X11 on Linux, Win32 on Windows.
  if(WIN32)
    target_link_libraries(${QN_NAME} PRIVATE qn_vstgui_win32_entry)
  else()
    target_link_libraries(${QN_NAME} PRIVATE qn_vstgui_linux_entry)
  endif()
  # A DLL gives back the system's thread slots it took, so that a host can load it again and
  # again.
  if(WIN32)
    target_sources(${QN_NAME} PRIVATE $<TARGET_OBJECTS:qn_threadslots>)
  endif()
  set(page ${PROJECT_SOURCE_DIR}/docs/${QN_NAME}.html)
  if(NOT EXISTS ${page})
    set(page "")
  endif()
  qn_copy_page(${QN_NAME} "${page}" ${QN_OUTPUT_DIRECTORY})
  if(NOT QN_NO_INSTALL)
    qn_install_plugin(${QN_NAME} "${page}")
  endif()
  set_target_properties(${QN_NAME} PROPERTIES
    PREFIX ""
    OUTPUT_NAME ${QN_NAME}
    LIBRARY_OUTPUT_DIRECTORY ${QN_OUTPUT_DIRECTORY}
    RUNTIME_OUTPUT_DIRECTORY ${QN_OUTPUT_DIRECTORY})
  qn_export_entry_only(${QN_NAME})
  if(QN_BUILD_TESTS)
    if(WIN32)
      set(reader -DOBJDUMP=${CMAKE_OBJDUMP})
    else()
      set(reader -DNM=${CMAKE_NM})
    endif()
    add_test(NAME ${QN_NAME}_exports
             COMMAND ${CMAKE_COMMAND} -DLIBRARY=$<TARGET_FILE:${QN_NAME}> ${reader}
                     -P ${PROJECT_SOURCE_DIR}/cmake/CheckExports.cmake)
    qn_limit_test_times()
  endif()
endfunction()

# Hides every symbol of a plug-in library but the two entry names hosts look for.
function(qn_export_entry_only target)
  if(WIN32)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/platform/vst2/exports.def)
  else()
    set(map ${PROJECT_SOURCE_DIR}/platform/vst2/exports.map)
    target_link_options(${target} PRIVATE -Wl,--version-script=${map})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${map})
  endif()
endfunction()

# Copies the plug-in's page (a path, empty when it has none) beside its library.
function(qn_copy_page name page directory)
  if(NOT page)
    return()
  endif()
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page} ${directory}/${name}.html
    VERBATIM)
endfunction()

# Where `cmake --install` puts the plug-ins: the user's own folder on Linux, which needs no
# administrator; the Windows libraries go where the user names.
if(WIN32)
  set(qn_default_vst_dir "")
elseif(DEFINED ENV{HOME})
  set(qn_default_vst_dir "$ENV{HOME}/.vst")
else()
  set(qn_default_vst_dir "${CMAKE_INSTALL_PREFIX}/lib/vst")
endif()
set(QN_VST_DIR "${qn_default_vst_dir}" CACHE PATH
    "Folder that cmake --install puts the plug-ins and their pages in")
if(NOT QN_VST_DIR)
  install(CODE "message(FATAL_ERROR \"Name the folder for the plug-ins: cmake -DQN_VST_DIR=...\")")
endif()

# The library and its page (a path, empty when it has none), side by side, in QN_VST_DIR.
function(qn_install_plugin name page)
  if(NOT QN_VST_DIR)
    return()
  endif()
  install(TARGETS ${name} LIBRARY DESTINATION ${QN_VST_DIR} RUNTIME DESTINATION ${QN_VST_DIR})
  if(page)
    install(FILES ${page} DESTINATION ${QN_VST_DIR})
  endif()
endfunction()
