# Runs PROGRAM and passes only when it fails with a leak report.
execute_process(COMMAND ${PROGRAM} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
	message(FATAL_ERROR "a leaking program exited with 0: leaks are not reported as failures\n${err}")
endif()
if(NOT err MATCHES "LeakSanitizer: detected memory leaks")
	message(FATAL_ERROR "a leaking program failed without a leak report (exit ${rc})\n${err}")
endif()
message(STATUS "leak reported, exit ${rc}")
