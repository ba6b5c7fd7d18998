# Renders one plug-in on Linux and under wine, and fails unless the two outputs agree
# (run with cmake -P; the Windows render compares and reports the largest difference).
file(MAKE_DIRECTORY ${OUTPUT})
execute_process(COMMAND ${LINUX_RENDER} ${LINUX_PLUGIN} ${OUTPUT}/linux.raw
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the Linux render of ${LINUX_PLUGIN} failed")
endif()
execute_process(COMMAND ${WINE} ${WINDOWS_RENDER} Z:${WINDOWS_PLUGIN} Z:${OUTPUT}/windows.raw
                        Z:${OUTPUT}/linux.raw
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${WINDOWS_PLUGIN} does not give what ${LINUX_PLUGIN} gives")
endif()
