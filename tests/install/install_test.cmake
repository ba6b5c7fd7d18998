# Installs the build into a temporary folder, as `cmake --install` does for a user, and checks
# that each plug-in lands in the plug-in folder beside its page and loads there through its
# entry, as a host loads it.
#   cmake -DBUILD=dir -DVST_DIR=dir -DQNHOST=path -DPLUGINS="QN_A;QN_B" -DSUFFIX=.so -P ...
set(root ${BUILD}/install-test)
file(REMOVE_RECURSE ${root})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${root}
                        ${CMAKE_COMMAND} --install ${BUILD}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()

set(folder ${root}${VST_DIR})
file(GLOB installed RELATIVE ${folder} ${folder}/*)
list(SORT installed)
set(expected "")
foreach(plugin ${PLUGINS})
  list(APPEND expected ${plugin}${SUFFIX} ${plugin}.html)
endforeach()
list(SORT expected)
if(NOT installed STREQUAL expected)
  message(FATAL_ERROR "${folder} holds [${installed}], expected [${expected}]")
endif()

foreach(plugin ${PLUGINS})
  execute_process(COMMAND ${QNHOST} info ${folder}/${plugin}${SUFFIX}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0 OR NOT output MATCHES "${plugin}")
    message(FATAL_ERROR "${plugin} does not load from ${folder}:\n${output}")
  endif()
endforeach()
file(REMOVE_RECURSE ${root})
message(STATUS "installed and loaded: ${PLUGINS}")
