# Draws one editor on Linux (qnhost's offscreen snapshot) and under wine (in a window), after
# the same parameter settings, and fails unless the two pictures match; both stay in OUTPUT
# (run with cmake -P).
file(MAKE_DIRECTORY ${OUTPUT})
set(settings "")
foreach(setting ${SETTINGS})
  list(APPEND settings --set ${setting})
endforeach()
execute_process(COMMAND ${QNHOST} snapshot ${LINUX_PLUGIN} ${OUTPUT}/${NAME}_linux.png
                        ${settings}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the Linux drawing of ${LINUX_PLUGIN} failed")
endif()
execute_process(COMMAND ${WINE} ${PICTURE} Z:${WINDOWS_PLUGIN} Z:${OUTPUT}/${NAME}_windows.png
                        ${settings}
                        --compare Z:${OUTPUT}/${NAME}_linux.png Z:${BACKGROUND}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${WINDOWS_PLUGIN}'s editor does not show what ${LINUX_PLUGIN}'s draws")
endif()
