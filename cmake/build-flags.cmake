# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Flags as interface libraries that each target links to, not directory-wide
# options: the tests and benchmarks take the warnings, and only what is
# shipped needs the hardening.

option(PROGRESSION_SUFFIX_WERROR "Treat compiler warnings as errors" OFF)
set(PROGRESSION_SUFFIX_SANITIZERS "" CACHE STRING
  "Comma-separated -fsanitize= list applied to every target, e.g. address,undefined")

add_library(progression_suffix_warnings INTERFACE)
target_compile_options(progression_suffix_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
  -Wold-style-cast -Wnon-virtual-dtor -Wcast-align -Wnull-dereference
  -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough
  $<$<BOOL:${PROGRESSION_SUFFIX_WERROR}>:-Werror>)

# Debian's hardening flags, in optimised builds only: _FORTIFY_SOURCE needs
# optimisation, and glibc warns (an error under -Werror) without it.
option(PROGRESSION_SUFFIX_HARDENING "Build Release with Debian's hardening flags" ON)
add_library(progression_suffix_hardening INTERFACE)
if(PROGRESSION_SUFFIX_HARDENING)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  include(CheckPIESupported)
  check_pie_supported()
  # The packager's level of _FORTIFY_SOURCE wins (Fedora's and Ubuntu's is
  # 3): a second definition would override it later on the command line,
  # and warn.
  set(fortify -D_FORTIFY_SOURCE=2)
  if("${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_RELEASE}" MATCHES "_FORTIFY_SOURCE")
    set(fortify "")
  endif()
  # Control-flow protection is x86's -fcf-protection or Arm's
  # -mbranch-protection, and not every target has stack clash protection:
  # each is added where the compiler takes it for this target. clang only
  # warns that a flag for another target is unused, hence the FAIL_REGEX.
  include(CheckCXXSourceCompiles)
  set(hardening_flags ${fortify} -fstack-protector-strong)
  foreach(flag -fstack-clash-protection -fcf-protection -mbranch-protection=standard)
    string(MAKE_C_IDENTIFIER "PROGRESSION_SUFFIX_TAKES${flag}" takes_flag)
    set(CMAKE_REQUIRED_FLAGS ${flag})
    check_cxx_source_compiles("int main() { return 0; }" ${takes_flag}
      FAIL_REGEX "unrecogni[sz]ed|not supported|unsupported|unused during compilation")
    unset(CMAKE_REQUIRED_FLAGS)
    if(${takes_flag})
      list(APPEND hardening_flags ${flag})
    endif()
  endforeach()
  target_compile_options(progression_suffix_hardening INTERFACE
    $<$<CONFIG:Release>:${hardening_flags}>)
  target_link_options(progression_suffix_hardening INTERFACE
    $<$<CONFIG:Release>:LINKER:-z,relro LINKER:-z,now>)
endif()

if(PROGRESSION_SUFFIX_SANITIZERS)
  add_compile_options(-fsanitize=${PROGRESSION_SUFFIX_SANITIZERS}
    -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${PROGRESSION_SUFFIX_SANITIZERS})
endif()
