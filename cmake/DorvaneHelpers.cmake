# dorvane_add_test(<name> SOURCES <files...> [LIBS <targets...>] [ENV <var=value...>] [GUI]
#                  [MAIN <target>])
#
# Builds one GoogleTest program and registers its tests with CTest. The
# program is named <area>_<thing>_tests (format_parse_tests). A GUI
# test links the test-support library, whose main() puts Qt on the
# offscreen platform at a fixed scale; a test with a MAIN of its own (a
# library holding main()) runs on that platform too; every other test
# links gtest_main.
#
# Every test is named <area>.<suite>.<case>, the area being the folder
# below tests/ that calls the helper (tests/format/ gives format.), so
# that `ctest -R '^format\.'` runs one area. Every test runs through
# DORVANE_TEST_LAUNCHER, in a directory of its own.
#
# Tests link the static internal forms of the libraries, which give them
# the platform's inner working too: a library named in LIBS (Dorvane::Core,
# ::Support, ::Platform, ::Dorvane) is replaced by its internal form, so
# that no test has the code twice, once linked in and once loaded.
if(DORVANE_BUILD_TESTS)
	include(GoogleTest)
	find_package(GTest REQUIRED)
endif()

# What every test of a sanitizer build runs with: leaks fail the test.
set(DORVANE_SANITIZER_ENV
	"ASAN_OPTIONS=detect_leaks=1:abort_on_error=1"
	"LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
	"UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

# The launcher of every test: a fresh HOME, XDG directories and TMPDIR for
# each run, removed afterwards (tests/support/isolate). dorvane_add_test
# and dorvane_add_command_test put it in front of every test's command.
set(DORVANE_TEST_LAUNCHER bash ${PROJECT_SOURCE_DIR}/tests/support/isolate)

# dorvane_test_area(<variable>): the area of the tests of the folder being
# read, its first folder below tests/.
function(dorvane_test_area out)
	file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
	string(REGEX REPLACE "/.*" "" area "${rel}")
	if(area STREQUAL "" OR area STREQUAL "..")
		message(FATAL_ERROR "tests live in a folder tests/<area>/, not in ${CMAKE_CURRENT_SOURCE_DIR}")
	endif()
	set(${out} ${area} PARENT_SCOPE)
endfunction()

# dorvane_internal_libraries(<out-var> <targets...>): the targets, with each
# library of the project replaced by the static form that the tests and
# tools link. A library names its static form in its DORVANE_INTERNAL
# property (lib/CMakeLists.txt); one more library that tests link sets it
# the same way.
function(dorvane_internal_libraries out)
	set(libs)
	foreach(lib IN LISTS ARGN)
		if(TARGET ${lib})
			get_target_property(internal ${lib} DORVANE_INTERNAL)
			if(internal)
				set(lib ${internal})
			endif()
		endif()
		list(APPEND libs ${lib})
	endforeach()
	set(${out} ${libs} PARENT_SCOPE)
endfunction()

function(dorvane_add_test name)
	cmake_parse_arguments(T "GUI" "MAIN" "SOURCES;LIBS;ENV" ${ARGN})
	dorvane_test_area(area)
	if(NOT name MATCHES "^${area}_[a-z0-9_]+_tests$")
		message(FATAL_ERROR "the test program ${name} is not named ${area}_<thing>_tests")
	endif()
	add_executable(${name} ${T_SOURCES})
	dorvane_internal_libraries(T_LIBS ${T_LIBS})
	target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
	target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
	set(env)
	if(T_GUI OR T_MAIN)
		if(T_MAIN)
			target_link_libraries(${name} PRIVATE ${T_MAIN})
		else()
			target_link_libraries(${name} PRIVATE dorvane_testsupport)
		endif()
		list(APPEND env QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=1 QT_SCREEN_SCALE_FACTORS=)
	else()
		target_link_libraries(${name} PRIVATE GTest::gtest_main)
	endif()
	# The test's own ENV wins over the defaults above.
	foreach(entry ${T_ENV})
		string(REGEX REPLACE "=.*" "" var "${entry}")
		list(FILTER env EXCLUDE REGEX "^${var}=")
	endforeach()
	list(APPEND env ${T_ENV})
	if(DORVANE_SANITIZE)
		# The sanitizers' settings, but for those the test gives itself.
		set(sanitizer_env ${DORVANE_SANITIZER_ENV})
		foreach(entry ${T_ENV})
			string(REGEX REPLACE "=.*" "" var "${entry}")
			list(FILTER sanitizer_env EXCLUDE REGEX "^${var}=")
		endforeach()
		list(APPEND env ${sanitizer_env})
	endif()
	# The environment goes in through env(1), after the launcher: a list
	# given to gtest_discover_tests as ENVIRONMENT keeps only its first
	# entry (CMake 3.25).
	set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR
		${DORVANE_TEST_LAUNCHER} env ${env})
	gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
		TEST_PREFIX ${area}. PROPERTIES TIMEOUT 300)
endfunction()

# dorvane_add_command_test(<name> COMMAND <command> [<arg>...] [ENV <var=value>...]
#                          [PROPERTIES <property> <value>...])
#
# Registers one test that runs a command (a script, a program of the build,
# CMake in script mode) instead of a GoogleTest program. The test is named
# <area>.<name>, like those of dorvane_add_test, and runs through
# DORVANE_TEST_LAUNCHER with the environment ENV gives, after the
# sanitizers' settings in a sanitizer build (so that a test's own ENV
# wins). PROPERTIES are set on it as set_tests_properties sets them.
function(dorvane_add_command_test name)
	cmake_parse_arguments(PARSE_ARGV 1 T "" "" "COMMAND;ENV;PROPERTIES")
	if(NOT T_COMMAND)
		message(FATAL_ERROR "dorvane_add_command_test(${name}): no COMMAND")
	endif()
	set(env)
	if(DORVANE_SANITIZE)
		list(APPEND env ${DORVANE_SANITIZER_ENV})
	endif()
	list(APPEND env ${T_ENV})
	dorvane_test_area(area)
	add_test(NAME ${area}.${name} COMMAND ${DORVANE_TEST_LAUNCHER} env ${env} ${T_COMMAND})
	if(T_PROPERTIES)
		set_tests_properties(${area}.${name} PROPERTIES ${T_PROPERTIES})
	endif()
endfunction()
