# Run at install time: moves the debug information of the installed binary
# kav_binary into kav_binary.debug and links that file from the binary.
if(NOT kav_objcopy)
  message(FATAL_ERROR "no objcopy to split the debug information of ${kav_binary}")
endif()
message(STATUS "Splitting debug information: ${kav_binary}.debug")
execute_process(COMMAND ${kav_objcopy} --only-keep-debug ${kav_binary} ${kav_binary}.debug
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${kav_objcopy} --strip-all --add-gnu-debuglink=${kav_binary}.debug
                        ${kav_binary}
                COMMAND_ERROR_IS_FATAL ANY)
