# Installation: headers flat in include/Dorvane, the libraries, a CMake
# package (find_package(Dorvane)) and a relocatable pkg-config file.
include(CMakePackageConfigHelpers)

set(DORVANE_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Dorvane)
install(TARGETS Dorvane DorvanePlatform DorvaneSupport
	EXPORT DorvaneTargets
	LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
	FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/Dorvane
	INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/Dorvane)
install(EXPORT DorvaneTargets NAMESPACE Dorvane:: DESTINATION ${DORVANE_CMAKE_DIR})

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/DorvaneConfig.cmake.in
	${PROJECT_BINARY_DIR}/DorvaneConfig.cmake INSTALL_DESTINATION ${DORVANE_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/DorvaneConfigVersion.cmake
	COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/DorvaneConfig.cmake ${PROJECT_BINARY_DIR}/DorvaneConfigVersion.cmake
	DESTINATION ${DORVANE_CMAKE_DIR})

configure_file(${PROJECT_SOURCE_DIR}/cmake/dorvane.pc.in ${PROJECT_BINARY_DIR}/dorvane.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/dorvane.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
