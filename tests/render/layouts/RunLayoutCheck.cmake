# Runs layout-check over one resource folder; fails unless it exits with EXIT and prints a line
# matching OUTPUT.  cmake -DTOOL=<layout-check> -DFOLDER=<folder> -DEXIT=<code> -DOUTPUT=<regex> -P
execute_process(COMMAND "${TOOL}" "${FOLDER}" RESULT_VARIABLE code OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
message("${out}${err}")
if(NOT code STREQUAL EXIT)
    message(FATAL_ERROR "layout-check exited with ${code}, not ${EXIT}")
endif()
if(NOT out MATCHES "${OUTPUT}")
    message(FATAL_ERROR "layout-check printed no line matching: ${OUTPUT}")
endif()
