# Warnings on, and errors on warnings, for our own targets only.
function(kiv_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()
