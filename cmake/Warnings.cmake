# Warnings and language level for the project's own targets only; generated
# code (the GL loader) keeps its own flags.
function(zolke_target_defaults target)
    target_compile_features(${target} PUBLIC cxx_std_17)
    set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
