# Warnings for our own targets only; GoogleTest keeps its own flags.
function(kav_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(KAV_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# The library's own code is held to more: no shadowed names, no conversion
# that can lose a value without a cast that says so.
function(kav_library_warnings target)
  kav_warnings(${target})
  target_compile_options(${target} PRIVATE -Wshadow -Wconversion)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")  # GCC leaves signedness out of -Wconversion
    target_compile_options(${target} PRIVATE -Wno-sign-conversion)
  endif()
endfunction()
