# Runs make-face twice and checks that both pictures are the same bytes and
# that they are the picture this source tree draws. A change to the face's
# design changes the checksum below on purpose; any other change of it (a
# compiler, a flag, a library) means the face is not reproducible.
#   cmake -DMAKE_FACE=<make-face> [-DOUT=<scratch dir>] -P make-face-check.cmake
# The scratch dir is $TMPDIR/make-face-check unless given; it is removed
# when the check passes.
if(NOT OUT)
	if(DEFINED ENV{TMPDIR})
		set(OUT $ENV{TMPDIR}/make-face-check)
	else()
		set(OUT /tmp/make-face-check)
	endif()
endif()
set(expected a8f267d2f8721170fcc4b5c57101a56533f5cf0fb92071a6b3c2db4998756821)

file(MAKE_DIRECTORY ${OUT})
foreach(n 1 2)
	execute_process(COMMAND ${MAKE_FACE} ${OUT}/face${n} RESULT_VARIABLE rc)
	if(NOT rc EQUAL 0)
		message(FATAL_ERROR "make-face failed: ${rc}")
	endif()
	file(SHA256 ${OUT}/face${n} sum${n})
endforeach()
if(NOT sum1 STREQUAL sum2)
	message(FATAL_ERROR "two runs differ: ${sum1} vs ${sum2}")
endif()
if(NOT sum1 STREQUAL expected)
	message(FATAL_ERROR "face checksum ${sum1}, expected ${expected}")
endif()
file(READ ${OUT}/face1 head LIMIT 24 HEX)
# The PNG signature, then an IHDR chunk of 83 x 83 pixels.
if(NOT head STREQUAL "89504e470d0a1a0a0000000d494844520000005300000053")
	message(FATAL_ERROR "not an 83 x 83 PNG: ${head}")
endif()
file(REMOVE_RECURSE ${OUT})
