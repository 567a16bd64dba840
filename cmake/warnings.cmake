# Warnings are errors for our own targets only; GoogleTest keeps its own flags.
function(kav_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()
