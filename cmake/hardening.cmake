# Hardening as dpkg-buildflags gives it with hardening=+all on amd64, for the
# presets' builds (PAYCALC_HARDEN); each part goes in where the compiler or
# the linker takes it. It needs optimisation (_FORTIFY_SOURCE) and is left
# out of the sanitizer and fuzz builds, whose run-time checks it would only
# blur.
include(CheckPIESupported)
include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)

check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# Control-flow protection (-fcf-protection, CET) is x86's: the compilers of
# other targets refuse it.
check_cxx_compiler_flag(-fcf-protection PAYCALC_HAVE_CF_PROTECTION)

# Level 3 needs g++ 12 or clang 9 with glibc 2.34; an older compiler warns
# that it is treated like 2 (an error with warnings as errors), and gets 2.
# The level replaces whatever the flags given set.
set(CMAKE_REQUIRED_FLAGS "-O2 -Werror -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=3")
check_cxx_source_compiles("#include <cstdio>
int main() { std::puts(\"\"); }" PAYCALC_HAVE_FORTIFY_3)
unset(CMAKE_REQUIRED_FLAGS)
if(PAYCALC_HAVE_FORTIFY_3)
  set(fortify_level 3)
else()
  set(fortify_level 2)
endif()

set(optimised $<NOT:$<CONFIG:Debug>>)
# Windows probes each page of a large stack frame itself (__chkstk), and
# mingw-w64's g++ 12 fails on -fstack-clash-protection there (an internal
# error on a large frame, which a probe of the flag does not meet).
add_compile_options(-fstack-protector-strong
                    $<$<NOT:$<BOOL:${WIN32}>>:-fstack-clash-protection>
                    $<$<BOOL:${PAYCALC_HAVE_CF_PROTECTION}>:-fcf-protection>
                    $<${optimised}:-U_FORTIFY_SOURCE>
                    $<${optimised}:-D_FORTIFY_SOURCE=${fortify_level}>)

# RELRO and immediate binding are ELF's; Windows' linker marks a binary for
# address-space randomisation and no-execute data by itself.
check_linker_flag(CXX "LINKER:-z,relro,-z,now" PAYCALC_HAVE_RELRO)
if(PAYCALC_HAVE_RELRO)
  add_link_options("LINKER:-z,relro,-z,now")
endif()
if(WIN32)
  # mingw-w64 keeps the stack protector's and fortified functions' run time
  # in libssp, which the compiler's driver links only when told.
  add_link_options(-fstack-protector-strong)
endif()
