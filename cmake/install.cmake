# What `cmake --install` puts into the prefix: the header, the library, a
# CMake package (find_package(kavrel) gives kavrel::kavrel), kavrel.pc, the
# example host and the licence. Components split it for the Debian packages:
# runtime (the shared library), development (the rest), editor (sample.exe).
include(CMakePackageConfigHelpers)

set(kav_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/kavrel)
set(kav_doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/kavrel)

install(TARGETS kavrel EXPORT kavrel-targets
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime
                NAMELINK_COMPONENT development
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
install(FILES ${PROJECT_SOURCE_DIR}/include/kavrel.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT development)
install(EXPORT kavrel-targets NAMESPACE kavrel:: DESTINATION ${kav_cmake_dir}
        COMPONENT development)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/kavrel-config.cmake.in
                              ${PROJECT_BINARY_DIR}/kavrel-config.cmake
                              INSTALL_DESTINATION ${kav_cmake_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/kavrel-config-version.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/kavrel-config.cmake
              ${PROJECT_BINARY_DIR}/kavrel-config-version.cmake
        DESTINATION ${kav_cmake_dir} COMPONENT development)

# The .pc finds the prefix from its own place, so the same file serves the
# prefix of `cmake --install` and the /usr of the Debian package.
file(RELATIVE_PATH KAV_PC_PREFIX ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" KAV_PC_PREFIX "${KAV_PC_PREFIX}")
# What a static library needs besides (the shared one needs nothing more).
get_target_property(kav_pc_libraries kavrel KAV_HOST_LIBRARIES)
set(KAV_PC_PRIVATE)
if(kav_pc_libraries)
  foreach(library ${kav_pc_libraries})
    string(APPEND KAV_PC_PRIVATE " -l${library}")
  endforeach()
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/kavrel.pc.in ${PROJECT_BINARY_DIR}/kavrel.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/kavrel.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT development)

install(FILES ${PROJECT_SOURCE_DIR}/examples/host.c
        DESTINATION ${kav_doc_dir}/examples COMPONENT development)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md
              ${PROJECT_SOURCE_DIR}/CHANGELOG.md
        DESTINATION ${kav_doc_dir} COMPONENT runtime)

if(WIN32)
  set(kav_split_binaries)
  if(KAV_LIBRARY_TYPE STREQUAL "SHARED")
    # Other toolchains make their import library from the .def.
    install(FILES ${PROJECT_SOURCE_DIR}/lib/interface/kavrel.def
            DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
    list(APPEND kav_split_binaries kavrel.dll)
  endif()
  if(TARGET sample)
    install(TARGETS sample RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT editor)
    list(APPEND kav_split_binaries sample.exe)
  endif()
  # Installed binaries carry no debug information: it goes into a .debug
  # file beside each, which debuggers find through the binary's debug link.
  foreach(binary ${kav_split_binaries})
    install(CODE "
      set(kav_objcopy \"${CMAKE_OBJCOPY}\")
      set(kav_binary \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${binary}\")
      include(\"${CMAKE_CURRENT_LIST_DIR}/split-debug.cmake\")"
      COMPONENT runtime)
  endforeach()
endif()
