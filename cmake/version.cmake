# The version lives in project(); the header states it again for hosts that
# compile without CMake, so the two must agree.
file(STRINGS ${PROJECT_SOURCE_DIR}/include/kavrel.h kav_version_lines
     REGEX "^#define KAVREL_VERSION_(MAJOR|MINOR|PATCH|STRING) ")
foreach(part MAJOR MINOR PATCH)
  list(FILTER kav_version_lines EXCLUDE REGEX "^#define KAVREL_VERSION_${part} ${PROJECT_VERSION_${part}}$")
endforeach()
list(FILTER kav_version_lines EXCLUDE REGEX "^#define KAVREL_VERSION_STRING \"${PROJECT_VERSION}\"$")
if(kav_version_lines)
  message(FATAL_ERROR "include/kavrel.h disagrees with the project's version ${PROJECT_VERSION}: "
                      "${kav_version_lines}")
endif()

# A VERSIONINFO resource in kavrel.dll and sample.exe, so that Windows shows
# and installers compare the version of the file.
function(kav_version_resources)
  if(NOT WIN32)
    return()
  endif()
  set(entries)
  if(KAV_LIBRARY_TYPE STREQUAL "SHARED")
    list(APPEND entries kavrel kavrel.dll "kavrel path editing library" VFT_DLL)
  endif()
  if(TARGET sample)
    list(APPEND entries sample sample.exe "kavrel sample editor" VFT_APP)
  endif()
  while(entries)
    list(POP_FRONT entries target KAV_RC_FILENAME KAV_RC_DESCRIPTION KAV_RC_FILETYPE)
    set(rc ${PROJECT_BINARY_DIR}/version/${target}_version.rc)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in ${rc} @ONLY)
    target_sources(${target} PRIVATE ${rc})
  endwhile()
endfunction()
