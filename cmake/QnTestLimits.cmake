# The time limit of the tests.

# A test that hangs (a thread that spins, a wait for a process or a window that never comes)
# fails within minutes instead of running until CI stops the whole run: every test of the
# calling folder that has no time limit of its own gets this one.
function(qn_limit_test_times)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test ${tests})
    get_test_property(${test} TIMEOUT limit)
    if(NOT limit)
      set_tests_properties(${test} PROPERTIES TIMEOUT 300)
    endif()
  endforeach()
endfunction()
