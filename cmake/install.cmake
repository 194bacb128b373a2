# Installation: the programs (vorl, and vorl-tree when it is built), the two libraries with their headers, the example
# grammars as a ready VORL_HOME (share/vorl), the manual pages, a CMake package
# (find_package(vorl) gives vorl::vorlgrammar and vorl::vorlarena) and a
# pkg-config file.
include(CMakePackageConfigHelpers)

set(VORL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/vorl)

install(TARGETS vorl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET vorl-tree)
  install(TARGETS vorl-tree RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${CMAKE_SOURCE_DIR}/docs/vorl-tree.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
install(TARGETS vorlarena vorlgrammar EXPORT vorlTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${CMAKE_SOURCE_DIR}/include/vorl_records.h ${CMAKE_SOURCE_DIR}/include/vorl_grammar.h
              ${CMAKE_SOURCE_DIR}/include/vorl_run.h ${CMAKE_SOURCE_DIR}/include/vorl_language.h
              ${CMAKE_SOURCE_DIR}/include/vorl.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/etc/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vorl/etc
        FILES_MATCHING PATTERN "*.syn")
if(EXISTS ${CMAKE_SOURCE_DIR}/docs/vorl.1)
  install(FILES ${CMAKE_SOURCE_DIR}/docs/vorl.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

install(EXPORT vorlTargets NAMESPACE vorl:: DESTINATION ${VORL_CMAKE_DIR})
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/vorlConfig.cmake.in
                              ${CMAKE_BINARY_DIR}/vorlConfig.cmake INSTALL_DESTINATION ${VORL_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/vorlConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/vorlConfig.cmake ${CMAKE_BINARY_DIR}/vorlConfigVersion.cmake
        DESTINATION ${VORL_CMAKE_DIR})

# The pkg-config file finds the prefix from where it lies, so that an
# installation moved or made with --prefix stays usable.
set(VORL_PC_PREFIX "\${pcfiledir}/..")
string(REPLACE "/" ";" VORL_LIBDIR_PARTS "${CMAKE_INSTALL_LIBDIR}")
foreach(part ${VORL_LIBDIR_PARTS})
  string(APPEND VORL_PC_PREFIX "/..")
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/cmake/vorl.pc.in ${CMAKE_BINARY_DIR}/vorl.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/vorl.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
