# Cross-builds Capstan.exe for 64-bit Windows with Debian's mingw-w64
# (g++-mingw-w64-x86-64-posix):
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# A Windows build makes Capstan and its tests alone, and HalyardDeck.exe besides when it is given
# wxMSW and SQLite (cmake/windows-libraries.cmake).
# The posix thread model, since the win32 one has no std::thread or std::mutex.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(HALYARD_MINGW_TARGET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${HALYARD_MINGW_TARGET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${HALYARD_MINGW_TARGET}-g++-posix)
set(CMAKE_RC_COMPILER ${HALYARD_MINGW_TARGET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${HALYARD_MINGW_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained .exe: the C++ runtime, libgcc and winpthreads are linked in, so nothing
# but Windows' own DLLs has to sit beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
