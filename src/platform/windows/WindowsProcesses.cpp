/*
 * Builds a Windows command line and starts a program with it. Each start passes through
 * createProcess, which reports success or a message with the system's error text. A game start
 * first checks the executable's path and puts the leading arguments in after the program's name; a
 * restart takes the launcher's own path from the system instead. No state is kept between calls.
 */
#include "platform/windows/WindowsProcesses.h"

#include <windows.h>

#include <cctype>

#include "core/TextHelpers.h"
#include "platform/windows/AnsiText.h"

namespace fd {

namespace {

// "C:\..." or "\\server\...": anything else would be found from wherever the launcher is.
bool isFullPath(const std::string& path) {
    // The slash after the colon is required: "C:game.exe" is relative to the current folder of
    // drive C, so it is refused.
    const bool drive = path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) &&
                       path[1] == ':' && (path[2] == '\\' || path[2] == '/');
    return drive || path.rfind("\\\\", 0) == 0;
}

// The application name is the executable itself, so no folder is searched and the command
// line's first word, blanks and all, only tells the game its name.
StartResult createProcess(const std::wstring& application, std::wstring commandLine,
                          const std::wstring& workingDirectory, const STARTUPINFOW& startup,
                          const std::string& shownName) {
    // CreateProcessW takes a pointer to non-const startup data and may write into the command
    // line, so both are local copies here. An empty working directory becomes null, which lets the
    // program inherit the launcher's current folder.
    STARTUPINFOW info = startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                          nullptr, workingDirectory.empty() ? nullptr : workingDirectory.c_str(),
                          &info, &process)) {
        return {false, shownName + ": " + SystemMessage(::GetLastError())};
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return {true, std::string()};
}

// As the C runtime's start-up code and CommandLineToArgvW read it back: backslashes are
// literal unless they come before a double quote.
std::string quotedArgument(const std::string& argument) {
    // An empty argument needs the quotes too, or it would vanish from the line.
    if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos) {
        return argument;
    }
    std::string quoted = "\"";
    size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Before a double quote each backslash is doubled and one more escapes the quote, so a\"b
        // is written as "a\\\"b". Before any other character the count stays as it was.
        quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        quoted += c;
        backslashes = 0;
    }
    quoted.append(2 * backslashes, '\\');
    return quoted + '"';
}

STARTUPINFOW startupFor(WindowState state) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // Without this flag the system ignores wShowWindow.
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = state == WindowState::Maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    return startup;
}

std::wstring ownExecutable() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            return std::wstring();
        }
        // A length equal to the buffer's size means the path was cut off, so the buffer doubles,
        // from 260 to 520 characters and so on, until the path fits with its terminator.
        if (length < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace

std::string WithLeadingArguments(const std::string& commandLine, const std::string& name,
                                 const std::vector<std::string>& leadingArguments) {
    if (leadingArguments.empty()) {
        return commandLine;
    }
    // The name may hold blanks; a first word that only begins with it is a word of its own.
    const bool namedFirst = commandLine.compare(0, name.size(), name) == 0 &&
                            (commandLine.size() == name.size() || commandLine[name.size()] == ' ');
    // With the name "my game.exe", the line "my game.exe +map a" is split at 11, after the whole
    // name. With the name "game.exe", the line "game.exe2 +map a" is split at its first blank, 9.
    const size_t nameEnd = namedFirst ? name.size() : commandLine.find(' ');
    std::string line = commandLine.substr(0, nameEnd);
    for (const std::string& argument : leadingArguments) {
        line += ' ' + quotedArgument(argument);
    }
    // A line of one word has no rest, and substr would throw if given npos as its start.
    return nameEnd == std::string::npos ? line : line + commandLine.substr(nameEnd);
}

StartResult WindowsProcesses::start(const std::string& executable,
                                    const std::vector<std::string>& leadingArguments,
                                    const std::string& commandLine,
                                    const std::string& workingDirectory, WindowState state) {
    if (FilePart(executable, '\\').empty()) {
        return {false, "The command line names no program."};
    }
    // Checked before anything is started, so a relative path gives a message of its own instead of
    // depending on the current folder.
    if (!isFullPath(executable)) {
        return {false, executable + ": not a full path"};
    }
    const std::string line =
        WithLeadingArguments(commandLine, FilePart(executable, '\\'), leadingArguments);
    return createProcess(WideFromAnsi(executable), WideFromAnsi(line),
                         WideFromAnsi(workingDirectory), startupFor(state), executable);
}

StartResult WindowsProcesses::restartSelf(const std::string& workingDirectory) {
    const std::wstring self = ownExecutable();
    if (self.empty()) {
        return {false, SystemMessage(::GetLastError())};
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // The path is quoted because it may hold blanks, and the new process must read it as one first
    // word.
    return createProcess(self, L"\"" + self + L"\"", WideFromAnsi(workingDirectory), startup,
                         "Fragdeck");
}

}  // namespace fd
