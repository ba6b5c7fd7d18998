# qn_embed_resources(): builds a folder of PNG pictures into a target as its resource table.
#
#   qn_embed_resources(TARGET target [DIRECTORY dir])
#
# Every *.png of dir becomes a byte array found by its file name (CBitmap("gui.png")). The
# table registers itself when the program or library starts, so its object is linked whole:
# into the target itself when it is an executable or shared library, and into every consumer
# when it is a static library. Without a folder, or with an empty one, the table is empty.
function(qn_embed_resources)
  cmake_parse_arguments(QN "" "TARGET;DIRECTORY" "" ${ARGN})
  set(pictures "")
  if(QN_DIRECTORY)
    file(GLOB pictures CONFIGURE_DEPENDS ${QN_DIRECTORY}/*.png)
    list(SORT pictures)
  endif()
  string(REPLACE ";" "|" files "${pictures}")
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${QN_TARGET}_resources.cpp)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} "-DFILES=${files}" -DOUTPUT=${output}
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedResources.cmake
    DEPENDS ${pictures} ${PROJECT_SOURCE_DIR}/cmake/EmbedResources.cmake
    COMMENT "Embedding the pictures of ${QN_TARGET}"
    VERBATIM)
  add_library(${QN_TARGET}_resources OBJECT ${output})
  target_link_libraries(${QN_TARGET}_resources PRIVATE qn_os)
  get_target_property(type ${QN_TARGET} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    target_link_libraries(${QN_TARGET} INTERFACE $<TARGET_OBJECTS:${QN_TARGET}_resources>)
  else()
    target_link_libraries(${QN_TARGET} PRIVATE $<TARGET_OBJECTS:${QN_TARGET}_resources>)
  endif()
endfunction()
