#pragma once

// The real services of the system the program is built for, so that main() names no system.

#include <string>

#include "core/Forms.h"
#include "platform/posix/ClockRandom.h"

#ifdef _WIN32
#include "platform/windows/DpapiSecrets.h"
#include "platform/windows/WindowsFileSystem.h"
#include "platform/windows/WindowsProcesses.h"
#include "platform/windows/WinsockDatagrams.h"
#else
#include "platform/posix/PosixDatagrams.h"
#include "platform/posix/PosixDefaultPaths.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/posix/PosixProcesses.h"
#include "platform/posix/SodiumSecrets.h"
#endif

namespace fd {

#ifdef _WIN32
using NativeFileSystem = WindowsFileSystem;
using NativeProcesses = WindowsProcesses;
using NativeSecrets = DpapiSecrets;
using NativeDatagrams = WinsockDatagrams;

// The program works in the folder it was started from, its installation folder.
inline std::string EnterWorkFolder() {
    return {};
}
inline DefaultPaths NativeDefaultPaths() {
    return WindowsDefaultPaths();
}
#else
using NativeFileSystem = PosixFileSystem;
using NativeProcesses = PosixProcesses;
using NativeSecrets = SodiumSecrets;
using NativeDatagrams = PosixDatagrams;

// The data folder, or why it could not be used.
inline std::string EnterWorkFolder() {
    return EnterDataFolder();
}
inline DefaultPaths NativeDefaultPaths() {
    return PosixDefaultPaths();
}
#endif

}  // namespace fd
