# dorvane_add_resources(<target> <file.rdef>)
#
# Compiles a resource definition file with dorvane-rc into a C++ source
# that places the resource table in the ".dorvane.rsrc" section of the
# target's ELF file, and adds that source to the target. BResources (the
# storage kit) and dorvane-resinfo read the table back from the file. The
# bare table is kept beside the source; the target's DORVANE_RESOURCE_TABLE
# property names it.
# The compiler is built when a target needs it.
add_subdirectory(${PROJECT_SOURCE_DIR}/tools/rc ${PROJECT_BINARY_DIR}/tools/rc EXCLUDE_FROM_ALL)

function(dorvane_add_resources target rdef)
	get_filename_component(rdef "${rdef}" ABSOLUTE)
	set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
	set(table ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.bin)
	add_custom_command(OUTPUT ${source} ${table}
		COMMAND dorvane-rc ${rdef} -o ${source} --table ${table}
		DEPENDS dorvane-rc ${rdef}
		COMMENT "Compiling the resources of ${target}"
		VERBATIM)
	target_sources(${target} PRIVATE ${source})
	set_property(TARGET ${target} PROPERTY DORVANE_RESOURCE_TABLE ${table})
endfunction()
