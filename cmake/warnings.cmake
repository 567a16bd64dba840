# Warnings for our own targets only; GoogleTest keeps its own flags.
function(kav_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(KAV_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
