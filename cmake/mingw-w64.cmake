# Cross build for 64-bit Windows with Debian's mingw-w64. The -posix compilers carry
# std::thread; the default ones do not. Programs link statically so that Wine (or a player's
# Windows) needs no runtime DLLs beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# ctest runs the test programs through Wine, without address-space randomisation: now and then
# Wine cannot map its shared user data where a randomised mapping already sits (c0000018) and
# the test program dies before it starts.
find_program(FRAGDECK_WINE NAMES wine wine64 REQUIRED)
find_program(FRAGDECK_SETARCH setarch)
if(FRAGDECK_SETARCH)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${FRAGDECK_SETARCH} x86_64 -R ${FRAGDECK_WINE})
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR ${FRAGDECK_WINE})
endif()
