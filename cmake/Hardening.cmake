# The hardening Debian builds its packages with (dpkg-buildflags with
# hardening=+all): buffer checks of the C library's string and memory calls
# (_FORTIFY_SOURCE=2), stack protector on functions with arrays or address-taken
# locals, format-string checks, and a program whose relocations are all done at
# start and then made read-only (relro with bind-now), so a write through a stray
# pointer cannot redirect a library call.
#
# Only in optimised builds: _FORTIFY_SOURCE does nothing without optimisation
# (and warns, which -Werror turns into a failure). Not with a sanitizer: the
# sanitizers check the same calls themselves, and the fortified copies would
# catch an overflow before the sanitizer could say where it came from.
set(quendrel_optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  # -U first: a compiler that already defines it (some distributions' do) would
  # otherwise warn about the redefinition.
  add_compile_options("$<${quendrel_optimised}:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>"
                      "$<${quendrel_optimised}:-fstack-protector-strong>"
                      "$<${quendrel_optimised}:-Wformat;-Werror=format-security>")
  add_link_options("$<${quendrel_optimised}:-Wl,-z,relro;-Wl,-z,now>")
endif()
