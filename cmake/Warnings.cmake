# Warnings on, and errors on warnings, for our own targets only.
function(kiv_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # g++ 12 reports -Wrestrict inside libstdc++'s std::string concatenation at -O3 where no
    # overlap is possible (fixed in g++ 13).
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # Every class has its own init(...) for engine::create<T>(args...); hiding the base's
    # overloads is the design, not a slip.
    target_compile_options(${target} PRIVATE -Wno-overloaded-virtual)
  endif()
endfunction()
