// The Windows sides of what the desktop bar uses, run under wine: processes by name and their
// tree kill, programs and documents opened through the shell, shell links, the COM port names,
// the TCP client, the profile folder and a button's theme. The programs started are copies of
// win32_test_child.exe, named for each test, so no other process can be taken for them.
#include <gtest/gtest.h>
#include <windows.h>

#include <objbase.h>
#include <objidl.h>
#include <shlguid.h>
#include <shobjidl.h>
#include <tlhelp32.h>
#include <uxtheme.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/ansi_code_page.h"
#include "platform/executable_path.h"
#include "platform/home_folder.h"
#include "platform/process.h"
#include "platform/program_start.h"
#include "platform/regular_file.h"
#include "platform/serial_port_list.h"
#include "platform/shortcut_path.h"
#include "platform/socket_runtime.h"
#include "platform/system_error.h"
#include "platform/tcp_client.h"
#include "platform/tcp_socket.h"
#include "platform/utf8_path.h"
#include "platform/window_theme.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/wait_until.h"

namespace {

using testsupport::kPatience;
using testsupport::ReadBytes;
using testsupport::ScratchFolder;
using testsupport::WaitUntil;

std::string ChildProgram() {
    const std::string self = platform::ExecutablePath();
    return self.substr(0, self.rfind('\\')) + "\\win32_test_child.exe";
}

// A copy of the child under another name, in `folder`.
std::string CopyOfChild(const ScratchFolder& folder, const std::string& name) {
    const std::string copy = folder.File(name);
    EXPECT_TRUE(CopyFileW(platform::PathFromUtf8(ChildProgram()).c_str(),
                          platform::PathFromUtf8(copy).c_str(), FALSE))
        << GetLastError();
    return copy;
}

bool Exists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::exists(platform::PathFromUtf8(path), ignored);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The lines of a record the child writes, once it can be read: the file appears whole, but the
// child's rename may still hold it for a moment after it has appeared. Empty when none came.
std::vector<std::string> RecordLines(const std::string& path) {
    std::string text;
    WaitUntil([&] {
        text = ReadBytes(path);
        return !text.empty();
    });
    return Lines(text);
}

// Ends every process of this name when the test ends, passed or not, and waits for it. The
// test's own way, so that a test of the kill does not rely on it.
class EndsProcesses {
public:
    explicit EndsProcesses(std::string name) : name_(std::move(name)) {}
    ~EndsProcesses() {
        const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
        if (snapshot != INVALID_HANDLE_VALUE) {
            PROCESSENTRY32 entry{};
            entry.dwSize = sizeof entry;
            for (BOOL more = Process32First(snapshot, &entry); more;
                 more = Process32Next(snapshot, &entry)) {
                if (lstrcmpiA(entry.szExeFile, name_.c_str()) != 0) {
                    continue;
                }
                if (const HANDLE process =
                        OpenProcess(PROCESS_TERMINATE, FALSE, entry.th32ProcessID)) {
                    TerminateProcess(process, 1);
                    CloseHandle(process);
                }
            }
            CloseHandle(snapshot);
        }
        EXPECT_TRUE(WaitUntil([&] { return !platform::IsProcessRunning(name_); })) << name_;
    }
    EndsProcesses(const EndsProcesses&) = delete;
    EndsProcesses& operator=(const EndsProcesses&) = delete;

private:
    std::string name_;
};

// The current folder for as long as this object lives.
class InFolder {
public:
    explicit InFolder(const std::filesystem::path& folder)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~InFolder() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path previous_;
};

TEST(Processes, StartedProgramGetsEveryArgumentAsGiven) {
    ScratchFolder folder;
    const std::string record = folder.File("arguments.txt");
    // The quoting cases of the C runtime's split: blanks, quotes and backslashes before them.
    const std::vector<std::string> given = {
        "plain",           "two words",      "",
        R"(quote"inside)", R"(trailing\)",   R"(C:\Program Files\Halyard\)",
        R"(a\\b)",         R"(back\"quote)", "tab\there",
        "--port",
    };
    std::vector<std::string> args = {"record", record};
    args.insert(args.end(), given.begin(), given.end());
    int error = 0;
    EXPECT_GT(platform::StartProcess(ChildProgram(), args, error), 0) << error;
    EXPECT_EQ(RecordLines(record), given);
}

TEST(Processes, MissingFileStartsNothing) {
    ScratchFolder folder;
    const std::string missing = folder.File("missing.exe");
    int error = 0;
    EXPECT_EQ(platform::StartProcess(missing, {}, error), -1);
    EXPECT_EQ(error, ENOENT);
    std::string why;
    EXPECT_FALSE(platform::StartProgramOrOpen(missing, platform::ProgramWindow::Normal, &why));
    EXPECT_EQ(why, platform::SystemErrorText(ENOENT));
    EXPECT_FALSE(platform::StartProgramOrOpen("", platform::ProgramWindow::Normal, &why));
    EXPECT_EQ(why, "no path");
}

TEST(Processes, RunningByItsWholeFileNameInAnyCase) {
    ScratchFolder folder;
    const std::string program = CopyOfChild(folder, "halyard_running.exe");
    EXPECT_FALSE(platform::IsProcessRunning("halyard_running.exe"));
    {
        const EndsProcesses ends("halyard_running.exe");
        int error = 0;
        ASSERT_GT(platform::StartProcess(program, {"linger"}, error), 0) << error;
        ASSERT_TRUE(WaitUntil([] { return platform::IsProcessRunning("halyard_running.exe"); }));
        EXPECT_TRUE(platform::IsProcessRunning("HALYARD_Running.EXE"));
        // The whole file name, nothing less and no path.
        EXPECT_FALSE(platform::IsProcessRunning("halyard_running"));
        EXPECT_FALSE(platform::IsProcessRunning("running.exe"));
        EXPECT_FALSE(platform::IsProcessRunning(program));
        EXPECT_FALSE(platform::IsProcessRunning(""));
    }
    EXPECT_FALSE(platform::IsProcessRunning("halyard_running.exe"));
}

// The kill is the system's taskkill, found as a bare command name: a stand-in in the current
// folder shows the command line it gets. (Wine's own taskkill refuses /T.)
TEST(Processes, KillAsksTaskkillForTheWholeTree) {
    for (const std::string name : {"Capstan.exe", "Radio Server.exe"}) {
        // A folder each: the stand-in names its record after itself.
        ScratchFolder folder;
        const std::string record = CopyOfChild(folder, "taskkill.exe") + ".args";
        const InFolder here(folder.Path());
        platform::KillProcessTrees(name);
        const std::vector<std::string> expected = {"/F", "/IM", name, "/T"};
        EXPECT_EQ(RecordLines(record), expected);
    }
}

TEST(Processes, RegularFilesOnly) {
    ScratchFolder folder;
    testsupport::WriteBytes(folder.File("plain.txt"), "x");
    const std::pair<std::string, bool> cases[] = {
        {folder.File("plain.txt"), true},
        {ChildProgram(), true},
        {folder.Path().string(), false},
        {folder.File("missing.txt"), false},
        {"", false},
    };
    for (const auto& [path, regular] : cases) {
        EXPECT_EQ(platform::IsRegularFile(path), regular) << path;
    }
}

TEST(RegularFiles, ReadWholeOnlyFilesWithinTheLimit) {
    ScratchFolder folder;
    testsupport::WriteBytes(folder.File("four.txt"), "a\r\nb");
    testsupport::WriteBytes(folder.File("empty.txt"), "");
    const std::tuple<std::string, std::size_t, std::optional<std::string>> cases[] = {
        {folder.File("four.txt"), 4, "a\r\nb"},
        {folder.File("four.txt"), 3, std::nullopt},
        {folder.File("empty.txt"), 0, ""},
        {folder.Path().string(), 1024, std::nullopt},
        {folder.File("missing.txt"), 1024, std::nullopt},
        {"COM1", 1024, std::nullopt},
        {"", 1024, std::nullopt},
    };
    for (const auto& [path, limit, expected] : cases) {
        EXPECT_EQ(platform::ReadRegularFile(path, limit), expected) << path << " " << limit;
    }
}

TEST(RegularFiles, CommitReplacesTheFileAndAnUncommittedOneLeavesIt) {
    ScratchFolder folder;
    const std::string path = folder.File("settings.json");
    testsupport::WriteBytes(path, "old");
    {
        platform::FileReplacement dropped(path, ".tmp");
        testsupport::WriteBytes(dropped.NewPath(), "dropped");
    }
    EXPECT_EQ(testsupport::ReadBytes(path), "old");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    platform::FileReplacement replacement(path, ".tmp");
    EXPECT_EQ(replacement.NewPath(), path + ".tmp");
    testsupport::WriteBytes(replacement.NewPath(), "new");
    ASSERT_TRUE(replacement.Commit());
    EXPECT_EQ(testsupport::ReadBytes(path), "new");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    // A file that does not exist yet is made; one whose new content was never written is not.
    const std::string fresh = folder.File("fresh.db");
    platform::FileReplacement first(fresh, ".import");
    testsupport::WriteBytes(first.NewPath(), "db");
    ASSERT_TRUE(first.Commit());
    EXPECT_EQ(testsupport::ReadBytes(fresh), "db");
    platform::FileReplacement unwritten(folder.File("never.db"), ".import");
    EXPECT_FALSE(unwritten.Commit());
    EXPECT_FALSE(std::filesystem::exists(folder.File("never.db")));
}

// A file type of this test's own, opened by the child, which records the path the shell hands
// it. It goes to the user's classes first; wine reads only the classes root, where a write
// lands in the user's classes too when the key is there already.
class DocumentType {
public:
    static constexpr const char* kExtension = ".halyardtestdoc";

    explicit DocumentType(const std::string& record) {
        const std::string command = "\"" + ChildProgram() + "\" record \"" + record + "\" \"%1\"";
        for (const auto& [root, prefix] : kPlaces) {
            const bool placed =
                SetValue(root, prefix + kExtension, kProgId) &&
                SetValue(root, prefix + kProgId + "\\shell\\open\\command", command);
            ok_ = ok_ || placed;
        }
    }
    ~DocumentType() {
        for (const auto& [root, prefix] : kPlaces) {
            RegDeleteTreeA(root, (prefix + kExtension).c_str());
            RegDeleteTreeA(root, (prefix + kProgId).c_str());
        }
    }
    DocumentType(const DocumentType&) = delete;
    DocumentType& operator=(const DocumentType&) = delete;

    bool Registered() const { return ok_; }

private:
    static constexpr const char* kProgId = "Halyard.TestDocument";
    inline static const std::pair<HKEY, std::string> kPlaces[] = {
        {HKEY_CURRENT_USER, "Software\\Classes\\"},
        {HKEY_CLASSES_ROOT, ""},
    };

    static bool SetValue(HKEY root, const std::string& key, const std::string& value) {
        return RegSetKeyValueA(root, key.c_str(), nullptr, REG_SZ, value.c_str(),
                               static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
    }

    bool ok_ = false;
};

TEST(ProgramStart, ProgramRunsAndDocumentGoesToItsProgram) {
    ScratchFolder folder;
    const std::string program = CopyOfChild(folder, "halyard_opened.exe");
    std::string why;
    ASSERT_TRUE(platform::StartProgramOrOpen(program, platform::ProgramWindow::Normal, &why))
        << why;
    EXPECT_TRUE(WaitUntil([&] { return Exists(program + ".ran"); }));

    const std::string record = folder.File("opened-with.txt");
    const DocumentType type(record);
    ASSERT_TRUE(type.Registered());
    const std::string document = folder.File(std::string("log book") + DocumentType::kExtension);
    testsupport::WriteBytes(document, "QSO\n");
    ASSERT_TRUE(platform::StartProgramOrOpen(document, platform::ProgramWindow::Normal, &why))
        << why;
    const std::vector<std::string> lines = RecordLines(record);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(CompareStringOrdinal(std::filesystem::path(lines[0]).c_str(), -1,
                                   std::filesystem::path(document).c_str(), -1, TRUE),
              CSTR_EQUAL)
        << lines[0] << " for " << document;
}

// An app group's program shows as its app asks: the child records the show mode its
// STARTUPINFO carries.
TEST(ProgramStart, ProgramWindowStartsAsAsked) {
    const std::pair<platform::ProgramWindow, std::string> cases[] = {
        {platform::ProgramWindow::Normal, "show " + std::to_string(SW_SHOWNORMAL)},
        {platform::ProgramWindow::Minimized, "show " + std::to_string(SW_SHOWMINIMIZED)},
    };
    ScratchFolder folder;
    int n = 0;
    for (const auto& [window, expected] : cases) {
        const std::string program =
            CopyOfChild(folder, "halyard_shown" + std::to_string(++n) + ".exe");
        std::string why;
        ASSERT_TRUE(platform::StartProgramOrOpen(program, window, &why)) << why;
        EXPECT_EQ(RecordLines(program + ".ran"), std::vector<std::string>{expected}) << program;
    }
}

// An environment variable of this process set (or removed) for the scope's life.
class ScopedVariable {
public:
    ScopedVariable(std::wstring name, const wchar_t* value) : name_(std::move(name)) {
        const DWORD length = GetEnvironmentVariableW(name_.c_str(), nullptr, 0);
        if (length > 0) {
            std::wstring old(length, L'\0');
            old.resize(GetEnvironmentVariableW(name_.c_str(), old.data(), length));
            old_ = old;
        }
        SetEnvironmentVariableW(name_.c_str(), value);
    }
    ~ScopedVariable() { SetEnvironmentVariableW(name_.c_str(), old_ ? old_->c_str() : nullptr); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::wstring name_;
    std::optional<std::wstring> old_;
};

// A program stored by its bare name runs from the first absolute folder of PATH that holds it;
// the working folder, a relative entry and a drive-relative one never count.
TEST(ProgramStart, BareNameRunsFromAnAbsoluteFolderOfPath) {
    ScratchFolder folder;
    std::filesystem::create_directories(platform::PathFromUtf8(folder.File("bin")));
    std::filesystem::create_directories(platform::PathFromUtf8(folder.File("work")));
    const std::string inWork = CopyOfChild(folder, "work\\halyard_bare.exe");
    const std::string inBin = CopyOfChild(folder, "bin\\halyard_bare.exe");
    const InFolder here(platform::PathFromUtf8(folder.File("work")));
    std::string why;
    {
        const ScopedVariable path(L"PATH", L".;work;\\;");
        EXPECT_FALSE(platform::StartProgramOrOpen("halyard_bare.exe",
                                                  platform::ProgramWindow::Normal, &why));
        EXPECT_EQ(why, "not found on PATH");
    }
    const std::wstring path = L".;\"" + platform::PathFromUtf8(folder.File("bin")).wstring() +
                              L"\";" + platform::PathFromUtf8(folder.File("work")).wstring();
    const ScopedVariable variable(L"PATH", path.c_str());
    const EndsProcesses ends("halyard_bare.exe");
    ASSERT_TRUE(
        platform::StartProgramOrOpen("halyard_bare.exe", platform::ProgramWindow::Normal, &why))
        << why;
    EXPECT_TRUE(WaitUntil([&] { return Exists(inBin + ".ran"); }));
    EXPECT_FALSE(Exists(inWork + ".ran"));
}

// The toolkit's order: HOME, then HOMEDRIVE with HOMEPATH unless that is the drive's root, then
// USERPROFILE, then the program's folder.
TEST(HomeFolder, TheToolkitsOrderOfVariables) {
    const std::string self = platform::ExecutablePath();
    const std::string programFolder = self.substr(0, self.rfind('\\'));
    struct Case {
        const char* name;
        const wchar_t* home;
        const wchar_t* drive;
        const wchar_t* path;
        const wchar_t* profile;
        std::string folder;
    };
    const wchar_t* unset = nullptr;
    const Case cases[] = {
        {"home first", L"C:\\msys64\\home\\op", L"D:", L"\\Users\\op", L"C:\\Users\\op",
         "C:\\msys64\\home\\op"},
        {"drive and path", unset, L"D:", L"\\Users\\Jos\u00e9", L"C:\\Users\\op",
         "D:\\Users\\Jos\xc3\xa9"},
        {"path alone", unset, unset, L"\\\\nas\\op", L"C:\\Users\\op", "\\\\nas\\op"},
        {"drive alone", unset, L"E:", unset, L"C:\\Users\\op", "E:"},
        {"lone backslash path", unset, L"C:", L"\\", L"C:\\Users\\Jos\u00e9 Ng",
         "C:\\Users\\Jos\xc3\xa9 Ng"},
        {"profile alone", unset, unset, unset, L"C:\\Users\\op", "C:\\Users\\op"},
        {"empty home skips drive and path", L"", L"D:", L"\\Users\\op", L"C:\\Users\\op",
         "C:\\Users\\op"},
        {"home naming the profile", L"%USERPROFILE%\\msys", unset, unset, L"C:\\Users\\op",
         "C:\\Users\\op\\msys"},
        {"unknown reference kept", L"%HALYARD_NO_SUCH%\\op", unset, unset, L"C:\\Users\\op",
         "%HALYARD_NO_SUCH%\\op"},
        {"nothing set", unset, unset, unset, unset, programFolder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedVariable home(L"HOME", c.home);
        const ScopedVariable drive(L"HOMEDRIVE", c.drive);
        const ScopedVariable path(L"HOMEPATH", c.path);
        const ScopedVariable profile(L"USERPROFILE", c.profile);
        EXPECT_EQ(platform::UserHomeFolder(), c.folder);
    }
}

// The Tune button's theme. Windows takes it away; wine refuses SetWindowTheme's empty names (it
// hands them to AddAtomW), so what is checkable here is that the call reaches the system with the
// real button and reports the system's own answer, and that a handle of no window is refused.
TEST(WindowTheme, RealButtonGetsTheSystemsAnswer) {
    const HWND button = CreateWindowExW(0, L"BUTTON", L" Tune ", WS_POPUP | BS_PUSHBUTTON, 0, 0, 60,
                                        24, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(button, nullptr) << GetLastError();
    const bool removed = platform::RemoveVisualTheme(button);
    EXPECT_EQ(removed, SUCCEEDED(SetWindowTheme(button, L"", L"")));
    DestroyWindow(button);
    EXPECT_FALSE(platform::RemoveVisualTheme(nullptr));
}

// Writes a shell link to `target` (as stored, unexpanded) at `linkPath`.
bool MakeShortcut(const std::wstring& linkPath, const std::wstring& target) {
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link)))) {
        return false;
    }
    IPersistFile* file = nullptr;
    bool ok = SUCCEEDED(link->SetPath(target.c_str())) &&
              SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)));
    if (file != nullptr) {
        ok = ok && SUCCEEDED(file->Save(linkPath.c_str(), TRUE));
        file->Release();
    }
    link->Release();
    return ok;
}

class Shortcuts : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        com_ = true;
    }
    void TearDown() override {
        if (com_) {
            CoUninitialize();
        }
    }

    std::wstring Wide(const std::string& path) { return platform::PathFromUtf8(path).wstring(); }

    ScratchFolder folder;

private:
    bool com_ = false;
};

TEST_F(Shortcuts, LinkGivesItsTargetInAnyLetterCase) {
    const std::string target = CopyOfChild(folder, "halyard_target.exe");
    for (const std::string name : {"Target.lnk", "TARGET2.LNK", "Target3.LnK"}) {
        const std::string link = folder.File(name);
        ASSERT_TRUE(MakeShortcut(Wide(link), Wide(target))) << name;
        EXPECT_EQ(platform::ResolveShortcutPath(link), target) << name;
    }
}

TEST_F(Shortcuts, EverythingElseGivesThePathItself) {
    const std::string target = CopyOfChild(folder, "halyard_target.exe");
    const std::string garbage = folder.File("garbage.lnk");
    testsupport::WriteBytes(garbage, "not a shell link");
    const std::string named = folder.File("target.lnk.exe");
    ASSERT_TRUE(MakeShortcut(Wide(named), Wide(target)));
    for (const std::string& path : {target, garbage, folder.File("missing.lnk"), named,
                                    folder.Path().string(), std::string("lnk"), std::string()}) {
        EXPECT_EQ(platform::ResolveShortcutPath(path), path);
    }
}

// Paths cross the layer as UTF-8: a folder named with a character of the code page and one
// outside it holds files that are found, read and replaced, and a link there is resolved.
TEST_F(Shortcuts, PathsAreUtf8WhateverTheCodePage) {
    ScratchFolder named("halyard-Funkger\xC3\xA4te \xCE\xA9-");
    ASSERT_FALSE(named.Path().empty());
    // The standard library reads a narrow path in the C runtime's code page there.
    const std::string file = named.File("settings.json");
    testsupport::WriteBytes(platform::PathFromUtf8(file), "old");
    EXPECT_TRUE(platform::IsRegularFile(file));
    EXPECT_EQ(platform::ReadRegularFile(file, 16), "old");
    platform::FileReplacement replacement(file, ".tmp");
    testsupport::WriteBytes(platform::PathFromUtf8(replacement.NewPath()), "new");
    ASSERT_TRUE(replacement.Commit());
    EXPECT_EQ(testsupport::ReadBytes(platform::PathFromUtf8(file)), "new");

    // Wine's shell links keep their target in the code page alone (an omega comes back as "O"),
    // so the link lies in a folder the code page can name.
    ScratchFolder inCodePage("halyard-Funkger\xC3\xA4te-");
    const std::string target = CopyOfChild(inCodePage, "halyard_target.exe");
    const std::string link = inCodePage.File("Target.lnk");
    ASSERT_TRUE(MakeShortcut(Wide(link), Wide(target)));
    EXPECT_EQ(platform::ResolveShortcutPath(link), target);
}

// Texts shared with other Windows programs through the database, on a Windows-1252 system.
TEST(AnsiCodePage, ConvertsOnlyWhatTheCodePageHoldsExactly) {
    if (GetACP() != 1252) {
        GTEST_SKIP() << "the system's ANSI code page is " << GetACP();
    }
    EXPECT_EQ(platform::Utf8FromAnsiCodePage("Funkger\xE4te \x80"),
              "Funkger\xC3\xA4te \xE2\x82\xAC");
    EXPECT_EQ(platform::Utf8FromAnsiCodePage(""), "");
    EXPECT_EQ(platform::AnsiCodePageFromUtf8("Funkger\xC3\xA4te \xE2\x82\xAC"),
              "Funkger\xE4te \x80");
    EXPECT_EQ(platform::AnsiCodePageFromUtf8(""), "");
    // No "?" and no best fit ("e" for an e with a mark the code page lacks).
    EXPECT_EQ(platform::AnsiCodePageFromUtf8("\xCE\xA9"), std::nullopt);
    EXPECT_EQ(platform::AnsiCodePageFromUtf8("\xC4\x93"), std::nullopt);
    EXPECT_EQ(platform::AnsiCodePageFromUtf8("a\xFFz"), std::nullopt);  // no UTF-8
}

TEST(SerialPortList, NamesCom1ToCom39) {
    const std::vector<std::string> ports = platform::ListSerialPorts();
    ASSERT_EQ(ports.size(), 39u);
    for (std::size_t i = 0; i < ports.size(); ++i) {
        EXPECT_EQ(ports[i], "COM" + std::to_string(i + 1));
    }
}

class TcpClient : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(runtime.Started());
        std::string stage;
        int error = 0;
        listener = platform::TcpListener::Listen(0, 5, stage, error, platform::ListenOn::Loopback);
        ASSERT_TRUE(listener.has_value()) << stage << " " << error;
    }

    platform::SocketRuntime runtime;
    std::optional<platform::TcpListener> listener;
};

TEST_F(TcpClient, ReceivesUntilThePeerCloses) {
    platform::TcpSocket client = platform::ConnectTcp("localhost", listener->Port(), 10000);
    ASSERT_TRUE(client.IsOpen());
    platform::TcpSocket served = listener->Accept(10000);
    ASSERT_TRUE(served.IsOpen());
    ASSERT_TRUE(platform::SetReceiveTimeout(client, 100));

    char buffer[64];
    std::size_t received = 99;
    // A time-out leaves the connection usable.
    EXPECT_EQ(platform::Receive(client, buffer, sizeof buffer, received),
              platform::ReceiveStatus::TimedOut);
    EXPECT_EQ(received, 0u);
    ASSERT_TRUE(served.Send("FA014074000;"));
    std::string got;
    while (got.size() < 12) {
        ASSERT_EQ(platform::Receive(client, buffer, sizeof buffer, received),
                  platform::ReceiveStatus::Data);
        got.append(buffer, received);
    }
    EXPECT_EQ(got, "FA014074000;");
    ASSERT_TRUE(platform::SetReceiveTimeout(client, 10000));
    served.Close();
    EXPECT_EQ(platform::Receive(client, buffer, sizeof buffer, received),
              platform::ReceiveStatus::Closed);
}

// What the radio link builds on: old bytes thrown away before a query, and one bound on the
// wait for its answer.
TEST_F(TcpClient, WaitingBytesAreDiscardedAndAReceiveWaitsOnlyItsTime) {
    platform::TcpSocket client = platform::ConnectTcp("localhost", listener->Port(), 10000);
    ASSERT_TRUE(client.IsOpen());
    platform::TcpSocket served = listener->Accept(10000);
    ASSERT_TRUE(served.IsOpen());

    char buffer[64];
    std::size_t received = 99;
    EXPECT_EQ(platform::ReceiveWithin(client, buffer, sizeof buffer, received, 50),
              platform::ReceiveStatus::TimedOut);
    EXPECT_EQ(received, 0u);

    ASSERT_TRUE(served.Send("FA007000000;IF000;"));
    ASSERT_EQ(platform::ReceiveWithin(client, buffer, 1, received, 10000),
              platform::ReceiveStatus::Data);
    EXPECT_TRUE(platform::DiscardWaiting(client));
    EXPECT_EQ(platform::ReceiveWithin(client, buffer, sizeof buffer, received, 50),
              platform::ReceiveStatus::TimedOut);

    ASSERT_TRUE(served.Send("FA014074000;"));
    std::string got;
    while (got.size() < 12) {
        ASSERT_EQ(platform::ReceiveWithin(client, buffer, sizeof buffer, received, 10000),
                  platform::ReceiveStatus::Data);
        got.append(buffer, received);
    }
    EXPECT_EQ(got, "FA014074000;");
    served.Close();
    EXPECT_EQ(platform::ReceiveWithin(client, buffer, sizeof buffer, received, 10000),
              platform::ReceiveStatus::Closed);
}

TEST_F(TcpClient, RefusedPortGivesNoSocket) {
    const std::uint16_t port = listener->Port();
    listener->Close();
    EXPECT_FALSE(platform::ConnectTcp("127.0.0.1", port, 10000).IsOpen());
    platform::TcpSocket unopened;
    EXPECT_FALSE(platform::SetReceiveTimeout(unopened, 100));
}

}  // namespace
