# Installation: headers flat in include/Dorvane, the versioned libraries, a
# CMake package (find_package(Dorvane) with the imported targets
# Dorvane::Dorvane, Dorvane::Platform and Dorvane::Support, and Dorvane::Qt
# where Qt 6 Widgets is found), relocatable pkg-config files (dorvane, and
# dorvane-qt for the Qt widget), and a Debian package of all of it
# (cpack -G DEB).
include(CMakePackageConfigHelpers)

set(DORVANE_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Dorvane)

# The imported targets carry the names the build uses for its aliases.
set_target_properties(DorvanePlatform PROPERTIES EXPORT_NAME Platform)
set_target_properties(DorvaneSupport PROPERTIES EXPORT_NAME Support)
install(TARGETS Dorvane DorvanePlatform DorvaneSupport
	EXPORT DorvaneTargets
	LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
	FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/Dorvane
	INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/Dorvane)
install(EXPORT DorvaneTargets NAMESPACE Dorvane:: DESTINATION ${DORVANE_CMAKE_DIR})

# Dorvane::Qt in an export of its own, which DorvaneConfig.cmake loads
# only where Qt 6 Widgets is found: the other targets need no Qt at all.
set_target_properties(DorvaneQt PROPERTIES EXPORT_NAME Qt)
install(TARGETS DorvaneQt
	EXPORT DorvaneQtTargets
	LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
	FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/Dorvane
	INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/Dorvane ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT DorvaneQtTargets NAMESPACE Dorvane:: DESTINATION ${DORVANE_CMAKE_DIR})

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/DorvaneConfig.cmake.in
	${PROJECT_BINARY_DIR}/DorvaneConfig.cmake INSTALL_DESTINATION ${DORVANE_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/DorvaneConfigVersion.cmake
	COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/DorvaneConfig.cmake ${PROJECT_BINARY_DIR}/DorvaneConfigVersion.cmake
	DESTINATION ${DORVANE_CMAKE_DIR})

# dorvane.pc finds the prefix from its own place, so the tree can move.
set(pc_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
if(IS_ABSOLUTE "${pc_dir}")
	set(DORVANE_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
	file(RELATIVE_PATH up /root/${pc_dir} /root)
	string(REGEX REPLACE "/$" "" up "${up}")
	set(DORVANE_PC_PREFIX "\${pcfiledir}/${up}")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/dorvane.pc.in ${PROJECT_BINARY_DIR}/dorvane.pc @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/cmake/dorvane-qt.pc.in ${PROJECT_BINARY_DIR}/dorvane-qt.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/dorvane.pc ${PROJECT_BINARY_DIR}/dorvane-qt.pc
	DESTINATION ${pc_dir})

# The Debian package: one package, dorvane, with everything above plus
# clockdemo, dorvane-resinfo and the default face. Its dependencies come
# from dpkg-shlibdeps on the packaged programs and libraries (libc, the C++
# runtime and the Qt 6 Core, Gui and Widgets libraries); it declares the
# shared libraries it provides and runs ldconfig on install. Qt's extra
# image readers (WebP, TIFF, ...) are recommended for faces in those formats.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dorvane)
set(CPACK_PACKAGE_VENDOR Vantre)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Dorvane maintainers <dorvane@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
	"CTime and CDate values with calendar arithmetic, template formatting of
times and dates (CString, CTimeString, CDateString) and CClockControl, an
analog clock control set by dragging its fingers, also as a Qt widget
(DorvaneClockWidget); with the headers, the CMake package, dorvane.pc and
dorvane-qt.pc to build against it, and the clockdemo program.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-image-formats-plugins)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
