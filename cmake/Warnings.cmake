# One place for the warning flags of every target of ours.
function(quendrel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wold-style-cast -Wcast-align -Wunused -Woverloaded-virtual
                                           -Wnull-dereference -Wimplicit-fallthrough)
  # GCC 12 reports std::optional<QString> moves as maybe-uninitialized (a known
  # false positive); it would turn -Werror builds red on correct code.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
  if(QUENDREL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
