# Runs make-face twice at each scale and checks that both pictures are the
# same bytes, that they are the pictures this source tree draws, and that
# each is a PNG of 83 x 83 pixels times its scale. A change to the face's
# design changes the checksums below on purpose; any other change of them
# (a compiler, a flag, a library) means the face is not reproducible.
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
set(expected_1 a8f267d2f8721170fcc4b5c57101a56533f5cf0fb92071a6b3c2db4998756821)
set(expected_2 ca217a6c71f3f082fb256fe3404b53dfe0c834a0228b04626bec7e18c8ca7e7b)
set(expected_3 2489c045f961dd455e4b2e3b80b2401b8bd2be9ae35adddf6f5efe8fb355750e)
# The PNG signature, then an IHDR chunk of the face's width and height.
set(head_1 "89504e470d0a1a0a0000000d494844520000005300000053")
set(head_2 "89504e470d0a1a0a0000000d49484452000000a6000000a6")
set(head_3 "89504e470d0a1a0a0000000d49484452000000f9000000f9")

file(MAKE_DIRECTORY ${OUT})
foreach(scale 1 2 3)
	set(args)
	if(NOT scale EQUAL 1)
		set(args --scale ${scale})
	endif()
	foreach(n 1 2)
		execute_process(COMMAND ${MAKE_FACE} ${args} ${OUT}/face${scale}-${n} RESULT_VARIABLE rc)
		if(NOT rc EQUAL 0)
			message(FATAL_ERROR "make-face ${args} failed: ${rc}")
		endif()
		file(SHA256 ${OUT}/face${scale}-${n} sum${n})
	endforeach()
	if(NOT sum1 STREQUAL sum2)
		message(FATAL_ERROR "scale ${scale}: two runs differ: ${sum1} vs ${sum2}")
	endif()
	if(NOT sum1 STREQUAL expected_${scale})
		message(FATAL_ERROR "scale ${scale}: face checksum ${sum1}, expected ${expected_${scale}}")
	endif()
	file(READ ${OUT}/face${scale}-1 head LIMIT 24 HEX)
	if(NOT head STREQUAL head_${scale})
		message(FATAL_ERROR "scale ${scale}: not the PNG of the expected size: ${head}")
	endif()
endforeach()

# Anything but a scale of 2 or 3 is refused with the usage.
foreach(bad "--scale;4" "--scale" "--scale;2;a;b")
	execute_process(COMMAND ${MAKE_FACE} ${bad} ${OUT}/bad RESULT_VARIABLE rc ERROR_VARIABLE err)
	if(NOT rc EQUAL 2 OR NOT err MATCHES "usage")
		message(FATAL_ERROR "make-face ${bad}: status ${rc}, ${err}")
	endif()
endforeach()
file(REMOVE_RECURSE ${OUT})
