# Fails unless LIBRARY exports exactly the two plug-in entry names (run with cmake -P).
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
                OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cannot list the symbols of ${LIBRARY}")
endif()
string(REGEX REPLACE "[^\n]* ([^ \n]+)\n" "\\1;" exported "${symbols}")
list(REMOVE_ITEM exported "")
list(SORT exported)
if(NOT exported STREQUAL "VSTPluginMain;main")
  message(FATAL_ERROR "${LIBRARY} exports '${exported}' instead of 'VSTPluginMain;main'")
endif()
message(STATUS "${LIBRARY} exports VSTPluginMain and main only")
