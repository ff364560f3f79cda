# Installation. Every installed library goes through dorvane_install_library
# and dorvane_install_pkgconfig below, so one more library is two calls and
# a line in DorvaneConfig.cmake.in (its component):
#
#   include/Dorvane/*.h        the public headers of every library, one
#                              folder: <Dorvane/CDate.h> with the flags the
#                              CMake package and the pkg-config files give
#                              (-I include); the flat <CDate.h> only with
#                              Dorvane::Flat or dorvane-flat, which add
#                              include/Dorvane, so that no header of a
#                              program is shadowed by one of Dorvane's
#   lib/libX.so.1.0.0          each library, soname libX.so.1, with its
#                              development link libX.so
#   lib/libDorvane.so          not a link but a linker script naming the
#                              libraries Dorvane stands for, so that a bare
#                              -lDorvane links them all
#   lib/pkgconfig/*.pc         one module per library (dorvane-core,
#                              dorvane, ...), relocatable
#   lib/cmake/Dorvane/         find_package(Dorvane): one export set, and
#                              file DorvaneXTargets.cmake, for each part
#                              that a package of its own may hold: Core
#                              (Dorvane::Core, ::Support, ::Flat),
#                              Platform, Clock (Dorvane::Dorvane) and Qt;
#                              DorvaneConfig.cmake loads only the parts
#                              asked for and what they need
#
# Everything installs in one of two components: Runtime (the libraries,
# programs, QML module and data; the default of every install() in the
# tree) and Development (headers, development links, pkg-config and CMake
# files). Built as a subproject, Dorvane installs nothing unless the parent
# sets DORVANE_INSTALL.
include(CMakePackageConfigHelpers)

set(DORVANE_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Dorvane)
set(DORVANE_PC_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# dorvane_install_library(<target> [EXPORT <set>] [LINKER_SCRIPT <libraries...>])
#
# Installs a library target with its header file set, in the export set
# EXPORT (DorvaneCoreTargets unless given), whose file DorvaneConfig.cmake
# loads for the components that need it.
# With LINKER_SCRIPT, the development name lib<name>.so is a linker script
# that links the library itself and then the -l<library> names given.
# In the build tree the headers also appear, as links, in include/Dorvane
# of the build folder, so that programs built with the project include
# them as <Dorvane/X.h> as well.
function(dorvane_install_library target)
	cmake_parse_arguments(L "" "EXPORT" "LINKER_SCRIPT" ${ARGN})
	if(NOT L_EXPORT)
		set(L_EXPORT DorvaneCoreTargets)
	endif()
	set(namelink)
	if(L_LINKER_SCRIPT)
		set(namelink NAMELINK_SKIP)
	endif()
	set(headers)
	get_target_property(sets ${target} HEADER_SETS)
	if(sets)
		set(headers FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/Dorvane
			COMPONENT Development)
		get_target_property(files ${target} HEADER_SET)
		file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/include/Dorvane)
		foreach(header ${files})
			get_filename_component(name ${header} NAME)
			file(CREATE_LINK ${header} ${PROJECT_BINARY_DIR}/include/Dorvane/${name} SYMBOLIC)
		endforeach()
		target_include_directories(${target} INTERFACE $<BUILD_INTERFACE:${PROJECT_BINARY_DIR}/include>)
	endif()
	if(NOT DORVANE_INSTALL)
		return()
	endif()
	set_property(GLOBAL APPEND PROPERTY DORVANE_EXPORT_SETS ${L_EXPORT})
	install(TARGETS ${target}
		EXPORT ${L_EXPORT}
		LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} ${namelink}
			COMPONENT Runtime NAMELINK_COMPONENT Development
		${headers}
		INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
	if(L_LINKER_SCRIPT)
		# The opening words are those of the toolchain's own linker
		# scripts, by which ldconfig knows the file for one and passes it over.
		set(script "/* GNU ld script\n")
		string(APPEND script "   The development name of ${target}: the library and the\n")
		string(APPEND script "   libraries it is built on, as one -l${target}. */\n")
		list(TRANSFORM L_LINKER_SCRIPT PREPEND -l)
		list(JOIN L_LINKER_SCRIPT " " others)
		string(APPEND script "INPUT(lib${target}.so.${DORVANE_SOVERSION} ${others})\n")
		set(file ${PROJECT_BINARY_DIR}/linker-scripts/lib${target}.so)
		file(WRITE ${file} "${script}")
		install(FILES ${file} DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development)
	endif()
endfunction()

# dorvane_install_pkgconfig(<module> DESCRIPTION <text> [REQUIRES <modules...>]
#                           [LIBS <libraries...>] [CFLAGS <flags...>])
#
# Writes and installs <module>.pc, whose compiler flags are -I${includedir}
# unless CFLAGS gives others. With DORVANE_PKGCONFIG_RELOCATABLE (the
# default) the prefix is found from the file's own place (${pcfiledir}),
# so the installed tree can move; without it the file names the install
# prefix, as a distribution's package does (prefix=/usr).
option(DORVANE_PKGCONFIG_RELOCATABLE "pkg-config files find the prefix from their own place" ON)
function(dorvane_install_pkgconfig module)
	cmake_parse_arguments(P "" "DESCRIPTION" "REQUIRES;LIBS;CFLAGS" ${ARGN})
	if(NOT DORVANE_INSTALL)
		return()
	endif()
	if(IS_ABSOLUTE "${DORVANE_PC_DIR}" OR NOT DORVANE_PKGCONFIG_RELOCATABLE)
		set(PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
	else()
		file(RELATIVE_PATH up /root/${DORVANE_PC_DIR} /root)
		string(REGEX REPLACE "/$" "" up "${up}")
		set(PC_PREFIX "\${pcfiledir}/${up}")
	endif()
	set(PC_NAME ${module})
	set(PC_DESCRIPTION "${P_DESCRIPTION}")
	set(PC_REQUIRES "")
	if(P_REQUIRES)
		list(JOIN P_REQUIRES ", " requires)
		set(PC_REQUIRES "Requires: ${requires}\n")
	endif()
	if(NOT P_CFLAGS)
		set(P_CFLAGS "-I\${includedir}")
	endif()
	list(JOIN P_CFLAGS " " PC_CFLAGS)
	set(PC_LIBS "")
	if(P_LIBS)
		list(TRANSFORM P_LIBS PREPEND -l)
		list(JOIN P_LIBS " " libs)
		set(PC_LIBS "Libs: -L\${libdir} ${libs}\n")
	endif()
	configure_file(${PROJECT_SOURCE_DIR}/cmake/dorvane.pc.in ${PROJECT_BINARY_DIR}/pkgconfig/${module}.pc @ONLY)
	install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/${module}.pc DESTINATION ${DORVANE_PC_DIR}
		COMPONENT Development)
endfunction()

# Dorvane::Flat: the flat header names (<CDate.h>, <String.h>) for programs
# written against the toolkit's own flat names; opt-in, since names such as
# String.h and Version.h would shadow a program's own.
add_library(DorvaneFlat INTERFACE)
add_library(Dorvane::Flat ALIAS DorvaneFlat)
set_target_properties(DorvaneFlat PROPERTIES EXPORT_NAME Flat)
target_include_directories(DorvaneFlat INTERFACE
	$<BUILD_INTERFACE:${PROJECT_BINARY_DIR}/include/Dorvane>
	$<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/Dorvane>)

dorvane_install_library(DorvaneCore)
dorvane_install_library(DorvaneSupport)
dorvane_install_library(DorvaneFlat)
if(DORVANE_GUI)
	dorvane_install_library(DorvanePlatform EXPORT DorvanePlatformTargets)
	dorvane_install_library(Dorvane EXPORT DorvaneClockTargets LINKER_SCRIPT DorvanePlatform DorvaneCore)
	dorvane_install_library(DorvaneQt EXPORT DorvaneQtTargets)
endif()
if(TARGET DorvaneZone)
	dorvane_install_library(DorvaneZone EXPORT DorvaneZoneTargets)
endif()

dorvane_install_pkgconfig(dorvane-core
	DESCRIPTION "Dorvane's date and time values and their formatting, without GUI"
	LIBS DorvaneCore)
dorvane_install_pkgconfig(dorvane-flat
	DESCRIPTION "The flat names of Dorvane's headers (<CDate.h>), beside <Dorvane/CDate.h>; with another Dorvane module"
	CFLAGS "-I\${includedir}/Dorvane")
if(DORVANE_GUI)
	dorvane_install_pkgconfig(dorvane
		DESCRIPTION "${PROJECT_DESCRIPTION}: the values, the clock control and the platform kits"
		REQUIRES dorvane-core
		LIBS Dorvane DorvanePlatform)
	# dorvane-qt requires Qt6Widgets as well, whose headers the widget's header
	# includes: its flags alone build a widget program.
	dorvane_install_pkgconfig(dorvane-qt
		DESCRIPTION "The Dorvane clock control as a Qt widget (DorvaneClockWidget)"
		REQUIRES dorvane Qt6Widgets
		LIBS DorvaneQt)
endif()
# dorvane-zone: the time zones, on the core.
if(TARGET DorvaneZone)
	dorvane_install_pkgconfig(dorvane-zone
		DESCRIPTION "Dorvane's instants and the time zones of the system's database"
		REQUIRES dorvane-core
		LIBS DorvaneZone)
endif()

if(NOT DORVANE_INSTALL)
	return()
endif()
get_property(export_sets GLOBAL PROPERTY DORVANE_EXPORT_SETS)
list(REMOVE_DUPLICATES export_sets)
foreach(set IN LISTS export_sets)
	install(EXPORT ${set} NAMESPACE Dorvane:: DESTINATION ${DORVANE_CMAKE_DIR} COMPONENT Development)
endforeach()
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/DorvaneConfig.cmake.in
	${PROJECT_BINARY_DIR}/DorvaneConfig.cmake INSTALL_DESTINATION ${DORVANE_CMAKE_DIR})
# While the version is 0.x each minor release may break the interface, so
# find_package(Dorvane 0.8) takes no 0.9; from 1.0 on, the major version.
if(PROJECT_VERSION_MAJOR EQUAL 0)
	set(compatibility SameMinorVersion)
else()
	set(compatibility SameMajorVersion)
endif()
write_basic_package_version_file(${PROJECT_BINARY_DIR}/DorvaneConfigVersion.cmake
	COMPATIBILITY ${compatibility})
install(FILES ${PROJECT_BINARY_DIR}/DorvaneConfig.cmake ${PROJECT_BINARY_DIR}/DorvaneConfigVersion.cmake
	DESTINATION ${DORVANE_CMAKE_DIR} COMPONENT Development)
