# Runs make-face twice at each scale and checks that both pictures are the
# same bytes, that they are the pictures this source tree draws, and that
# each is an RGBA PNG of 83 x 83 pixels times its scale whose corner is
# transparent. A change to the face's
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
set(expected_1 aaaa96ddea7656f5d1fae42ee0c8545725c8518ab6ffd3ed1f0495d3b50d393f)
set(expected_2 ad773de18cb06708c2a6de26050d1f4bede262409795e94184c936f2b96c520b)
set(expected_3 034fea541f3da401c02b32da047f081b1ff5c4ae4c74a2205b97b8450300cab9)
# The PNG signature, then an IHDR chunk of the face's width and height,
# 8 bits a channel, RGBA.
set(head_1 "89504e470d0a1a0a0000000d4948445200000053000000530806")
set(head_2 "89504e470d0a1a0a0000000d49484452000000a6000000a60806")
set(head_3 "89504e470d0a1a0a0000000d49484452000000f9000000f90806")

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
	file(READ ${OUT}/face${scale}-1 head LIMIT 26 HEX)
	if(NOT head STREQUAL head_${scale})
		message(FATAL_ERROR "scale ${scale}: not the RGBA PNG of the expected size: ${head}")
	endif()
	# The first pixel, top left: after the signature and IHDR (33 bytes),
	# IDAT's length and type (8), the zlib header (2), the stored block's
	# header (5) and the row's filter byte (1).
	file(READ ${OUT}/face${scale}-1 corner OFFSET 49 LIMIT 4 HEX)
	if(NOT corner STREQUAL "00000000")
		message(FATAL_ERROR "scale ${scale}: the corner is not transparent: ${corner}")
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
