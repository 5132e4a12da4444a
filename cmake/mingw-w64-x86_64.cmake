# Cross toolchain for the Windows x64 module: Debian's mingw-w64 with the POSIX
# thread model (the win32 variant of GCC 12 lacks std::thread and std::mutex).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(FLARN_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   ${FLARN_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${FLARN_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  ${FLARN_MINGW_TRIPLE}-windres)
set(CMAKE_AR           ${FLARN_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB       ${FLARN_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "")

# Look for headers and libraries only in the cross sysroot; programs come from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${FLARN_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
