# Shared part of the MinGW-w64 toolchain files. The including file sets
# VMX_TARGET_ARCH (x86_64 or i686) and CMAKE_SYSTEM_PROCESSOR first.
set(CMAKE_SYSTEM_NAME Windows)
set(VMX_TARGET_TRIPLE ${VMX_TARGET_ARCH}-w64-mingw32)

# The -posix thread variants: the -win32 ones lack std::mutex.
set(CMAKE_C_COMPILER ${VMX_TARGET_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VMX_TARGET_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VMX_TARGET_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VMX_TARGET_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Static linking: no compiler run-time DLL travels with the executables.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# The release programs go to users: no symbols or debugging sections (the
# statically linked run-time libraries bring megabytes of them). A debug
# build keeps them.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")
