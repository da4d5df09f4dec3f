// A stand-in for a Windows game executable: records how it was started so that tests can
// check a launch with a real process. The record is written under a temporary name and
// moved into place, so a reader sees all of it or nothing.
//
// Record layout, one item per line, texts in UTF-8: the command line as GetCommandLineW gives
// it, the executable's own path, the working directory, whether a window state was given,
// the state (wShowWindow), the script's path relative to the working directory (empty when
// none was found), then the script's bytes unchanged up to the end of the file.
//
// With "+hold" on its command line it stays running until a file "release" appears in its
// working directory, so a test can see that the launcher did not wait for it.
#include <windows.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

std::string utf8(const std::wstring& text) {
    const int size = static_cast<int>(text.size());
    const int length =
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

std::wstring workingDirectory() {
    wchar_t buffer[4096];
    const DWORD length = ::GetCurrentDirectoryW(4096, buffer);
    return std::wstring(buffer, length);
}

std::wstring ownPath() {
    wchar_t buffer[4096];
    const DWORD length = ::GetModuleFileNameW(nullptr, buffer, 4096);
    return std::wstring(buffer, length);
}

bool readFile(const wchar_t* path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

void holdUntilReleased() {
    for (int i = 0; i < 2000 && ::GetFileAttributesW(L"release") == INVALID_FILE_ATTRIBUTES; ++i) {
        ::Sleep(10);
    }
}

}  // namespace

int main() {
    const std::wstring commandLine = ::GetCommandLineW();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    ::GetStartupInfoW(&startup);

    std::ostringstream record;
    record << utf8(commandLine) << '\n'
           << utf8(ownPath()) << '\n'
           << utf8(workingDirectory()) << '\n'
           << ((startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? 1 : 0) << '\n'
           << startup.wShowWindow << '\n';
    std::string script;
    std::string scriptPath;
    for (const wchar_t* candidate : {L"id1\\FD.cfg", L"baseq2\\FD.cfg"}) {
        if (readFile(candidate, script)) {
            scriptPath = utf8(candidate);
            break;
        }
    }
    record << scriptPath << '\n' << script;

    {
        std::ofstream out(L"standin-record.txt.part", std::ios::binary | std::ios::trunc);
        out << record.str();
        if (!out.flush()) {
            return 1;
        }
    }
    if (!::MoveFileExW(L"standin-record.txt.part", L"standin-record.txt",
                       MOVEFILE_REPLACE_EXISTING)) {
        return 1;
    }
    if (commandLine.find(L"+hold") != std::wstring::npos) {
        holdUntilReleased();
    }
    return 0;
}
