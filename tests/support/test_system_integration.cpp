#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/error_text.h"
#include "support/run_state.h"
#include "support/system_integration.h"
#include "tests/common/process.h"
#include "tests/common/saved_settings.h"
#include "tests/common/scratch_dir.h"

namespace {

// The record the stand-ins write (see standins/standin_record.h), and the
// event record_args signals once it has written it.
class cStandinRecord {
public:
    cStandinRecord()
        : File("VMX_STANDIN_RECORD", Dir.File("record.txt")),
          EventName("vmx-standin-" + std::to_string(GetCurrentProcessId())),
          Event("VMX_STANDIN_EVENT", EventName),
          Finished(CreateEventA(nullptr, FALSE, FALSE, EventName.c_str()))
    {
    }
    ~cStandinRecord() { CloseHandle(Finished); }

    std::string Text() const { return ReadWholeFile(Dir.File("record.txt")); }
    bool Exists() const { return FileExists(Dir.File("record.txt")); }

    // What a started record_args wrote. The wait only keeps a broken start
    // from hanging the test; its length is no part of the check.
    std::string ProgramLine() const
    {
        EXPECT_EQ(WaitForSingleObject(Finished, 60000), WAIT_OBJECT_0) << "record_args did not run";
        return Text();
    }

    const cScratchDir Dir;

private:
    const cScopedVariable File;
    const std::string EventName;
    const cScopedVariable Event;
    const HANDLE Finished;
};

const char DesktopKey[] = "Control Panel\\Desktop";

}  // namespace

TEST(SaverPassword, IsSetWhenEitherDesktopSettingAsksForIt)
{
    struct sCase {
        const char* Name;
        std::optional<DWORD> UsePassword;
        const char* IsSecure;  // null: no such value
        bool Expected;
    };
    const sCase cases[] = {
        {"use password, no secure flag", 1, nullptr, true},
        {"both off", 0, "0", false},
        {"secure flag not exactly \"0\"", std::nullopt, "00", true},
        {"secure flag on", std::nullopt, "1", true},
        {"neither value", std::nullopt, nullptr, false},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.Name);
        cSavedValue usePassword(HKEY_CURRENT_USER, DesktopKey, "ScreenSaveUsePassword");
        cSavedValue isSecure(HKEY_CURRENT_USER, DesktopKey, "ScreenSaverIsSecure");
        c.UsePassword ? usePassword.SetNumber(*c.UsePassword) : usePassword.Remove();
        c.IsSecure != nullptr ? isSecure.SetText(c.IsSecure) : isSecure.Remove();
        EXPECT_EQ(IsSaverPasswordSet(), c.Expected);
    }
}

TEST(Reg, OpensKeyWithSubkeyAndNeverCreates)
{
    const std::string base = "Software\\VelmorantixTests\\" + std::to_string(GetCurrentProcessId());
    cSavedValue value(HKEY_CURRENT_USER, base + "\\inner", "Speed");
    value.SetNumber(7);

    cReg reg;
    ASSERT_TRUE(reg.Open(HKEY_CURRENT_USER, base, "inner"));
    EXPECT_EQ(reg.ReadInt(0, "Speed"), 7);
    char text[8] = "";
    EXPECT_EQ(reg.ReadString(text, sizeof text, "none", "Title"), 0u);
    EXPECT_STREQ(text, "none");
    EXPECT_TRUE(reg.Open(HKEY_CURRENT_USER, base + "\\inner", ""));
    EXPECT_FALSE(reg.Open(HKEY_CURRENT_USER, base, "missing"));
    EXPECT_EQ(reg.ReadInt(-1, "Speed"), -1);  // a failed Open leaves no key open

    HKEY created;
    EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, (base + "\\missing").c_str(), 0, KEY_READ, &created), ERROR_SUCCESS);
    RegDeleteTreeA(HKEY_CURRENT_USER, base.c_str());
}

// LoadLibraryA looks in the program's own folder first, so each case runs
// password_probe either from the stand-ins' folder or from a scratch folder
// that has no services. Wine has a builtin mpr.dll and, by default, loads
// that even when it finds a native MPR.DLL first (reporting the native file's
// path for it). Wine reads WINEDLLOVERRIDES from the Unix environment it
// started with, so setting the variable for a child started here changes
// nothing; its per-program registry key does work, and is set for
// password_probe.exe alone: "native,builtin" loads the stand-in, "" turns
// off both, as on a system without the service. Wine has no PASSWORD.CPL.
TEST(SaverPassword, ServicesAreFoundByNameAndCalledAsTheSystemExpects)
{
    const std::string owner = "20816";
    struct sCase {
        const char* Name;
        bool BesideServices;
        const char* MprLoadOrder;  // null: Wine's own
        const char* Answer;        // what the password stand-in says
        const char* Action;
        std::string ExpectedOut;
        std::string ExpectedRecord;  // empty: no service was called
    };
    const sCase cases[] = {
        {"verify accepted", true, nullptr, "accept", "verify", "accepted -1", owner + " 0"},
        {"verify refused", true, nullptr, "refuse", "verify", "refused -1", owner + " 0"},
        {"no verify service", false, nullptr, "refuse", "verify", "accepted -1", ""},
        {"change", true, "native,builtin", "", "change", "", "SCRSAVE " + owner + " 0 0"},
        {"no change service", true, "", "", "change", "", ""},
    };
    const std::string probeName = "password_probe.exe";
    const std::string probeSettings = "Software\\Wine\\AppDefaults\\" + probeName;
    const std::string servicesDir = ProgramBeside("standins");
    cScratchDir bare;
    ASSERT_TRUE(CopyFileA((servicesDir + "\\" + probeName).c_str(), bare.File(probeName).c_str(), FALSE));

    for (const sCase& c : cases) {
        SCOPED_TRACE(c.Name);
        cStandinRecord record;
        cScopedVariable answer("VMX_STANDIN_PASSWORD", c.Answer);
        cSavedValue mprLoadOrder(HKEY_CURRENT_USER, probeSettings + "\\DllOverrides", "mpr");
        c.MprLoadOrder != nullptr ? mprLoadOrder.SetText(c.MprLoadOrder) : mprLoadOrder.Remove();
        const std::string dir = c.BesideServices ? servicesDir : bare.Path();
        sProcessResult result = RunProgram(Quoted(dir + "\\" + probeName) + " " + c.Action + " " + owner, dir);
        EXPECT_EQ(result.ExitCode, 0u) << result.Err;
        EXPECT_EQ(result.Out, c.ExpectedOut);
        EXPECT_EQ(record.Text(), c.ExpectedRecord);
        EXPECT_EQ(record.Exists(), !c.ExpectedRecord.empty());
    }
    RegDeleteTreeA(HKEY_CURRENT_USER, probeSettings.c_str());
}

namespace {

// The activations of the windows of ForegroundWitnessClass.
int WitnessActivations = 0;

LRESULT CALLBACK CountActivations(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE)
        ++WitnessActivations;
    return DefWindowProcA(window, message, wParam, lParam);
}

const char ForegroundWitnessClass[] = "VelmorantixTests.ForegroundWitness";

}  // namespace

// The restored foreground is seen as an activation of that window: under
// Wine, SetParent activates each window it moves (its style is still a
// top-level window's then), so the saver window ends up in the foreground.
TEST(EmbedInPreview, BothWindowsBecomeDisabledChildrenAndTheSaverFillsThePreview)
{
    WNDCLASSA witnessClass = {};
    witnessClass.lpfnWndProc = CountActivations;
    witnessClass.lpszClassName = ForegroundWitnessClass;
    RegisterClassA(&witnessClass);
    auto window = [](const char* className, DWORD style) {
        return CreateWindowA(className, "", style, 40, 30, 320, 240, nullptr, nullptr, nullptr, nullptr);
    };
    HWND preview = window("STATIC", WS_OVERLAPPEDWINDOW);
    HWND previousForeground = window(ForegroundWitnessClass, WS_OVERLAPPEDWINDOW);
    HWND application = window("STATIC", WS_OVERLAPPEDWINDOW);
    HWND saver = window("STATIC", WS_POPUP);
    ASSERT_TRUE(preview && previousForeground && application && saver);
    SetForegroundWindow(application);
    WitnessActivations = 0;

    ParentWindow = preview;
    StartupForegroundWindow = previousForeground;
    EmbedInPreview(application, saver);
    ParentWindow = nullptr;
    StartupForegroundWindow = nullptr;

    EXPECT_GT(WitnessActivations, 0);
    for (HWND embedded : {application, saver}) {
        EXPECT_EQ(GetParent(embedded), preview);
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(embedded, GWL_STYLE)), static_cast<DWORD>(WS_CHILD | WS_DISABLED));
    }
    RECT client, placed;
    GetClientRect(preview, &client);
    GetWindowRect(saver, &placed);
    MapWindowPoints(HWND_DESKTOP, preview, reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.left, 0);
    EXPECT_EQ(placed.top, 0);
    EXPECT_EQ(placed.right, client.right);
    EXPECT_EQ(placed.bottom, client.bottom);

    for (HWND made : {saver, application, previousForeground, preview})
        DestroyWindow(made);
}

namespace {

// Web pages opened by a class of the test's own: HKEY_CLASSES_ROOT\.htm
// names it while the test runs. The targets are files that do not exist,
// which the shell fails to open, so that the fallback runs.
class Browser : public ::testing::Test {
protected:
    void TearDown() override { RegDeleteTreeA(HKEY_CLASSES_ROOT, ClassName); }

    void Register(const std::string& command)
    {
        PageClass.SetText(ClassName);
        ASSERT_EQ(RegSetKeyValueA(HKEY_CLASSES_ROOT, CommandKey.c_str(), "", REG_SZ, command.c_str(),
                                  static_cast<DWORD>(command.size() + 1)),
                  ERROR_SUCCESS);
    }

    static constexpr char ClassName[] = "VelmorantixTests.Page";
    const std::string CommandKey = std::string(ClassName) + "\\shell\\open\\command";
    const std::string Program = ProgramBeside("record_args.exe");
    cSavedValue PageClass{HKEY_CLASSES_ROOT, ".htm", ""};
    cStandinRecord Record;
};

}  // namespace

TEST_F(Browser, FallbackPassesTheTargetAsOneQuotedArgument)
{
    const std::string target = "Z:\\no\\such\\page name.vmxnone";
    const std::string quotedProgram = "\"" + Program + "\"";
    struct sCase {
        std::string Command;
        std::string Expected;
    };
    const sCase cases[] = {
        {quotedProgram + " \"%1\"", quotedProgram + " \"" + target + "\""},
        {Program + " %1", Program + " \"" + target + "\""},
        {quotedProgram + " -page \"%1\" -extra", quotedProgram + " -page \"" + target + "\""},
        {quotedProgram + " -page  %1", quotedProgram + " -page \"" + target + "\""},
        {quotedProgram, quotedProgram + " \"" + target + "\""},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.Command);
        Register(c.Command);
        ASSERT_EQ(OpenInBrowser(target.c_str()), 0u);
        EXPECT_EQ(Record.ProgramLine(), c.Expected);
    }
}

TEST_F(Browser, TargetsThatCouldBreakTheCommandLineAreRefused)
{
    Register("\"" + Program + "\" \"%1\"");
    const std::string longName = "Z:\\no\\such\\";
    const std::string targets[] = {
        "Z:\\no\\such\\page.vmxnone\" -evil",
        longName + std::string(600, 'a'),   // too long for the command line
        longName + std::string(1010, 'a'),  // too long for the browser command
        longName + std::string(5000, 'a'),
    };
    for (const std::string& target : targets) {
        SCOPED_TRACE(target.size());
        EXPECT_EQ(OpenInBrowser(target.c_str()), static_cast<uint32_t>(ERROR_INVALID_PARAMETER));
        EXPECT_FALSE(Record.Exists());
    }
}

TEST_F(Browser, WithoutARegisteredBrowserTheShellErrorIsReturned)
{
    PageClass.SetText("VelmorantixTests.NoSuchClass");
    EXPECT_EQ(OpenInBrowser("Z:\\no\\such\\page.vmxnone"), static_cast<uint32_t>(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(Record.Exists());
}

TEST_F(Browser, ReadClassDefaultGivesTheKeysDefaultValue)
{
    Register("browser %1");
    char command[32] = "untouched";
    EXPECT_NE(ReadClassDefault(HKEY_CLASSES_ROOT, "VelmorantixTests.NoSuchClass", command, sizeof command), 0u);
    EXPECT_STREQ(command, "untouched");
    EXPECT_EQ(ReadClassDefault(HKEY_CLASSES_ROOT, CommandKey.c_str(), command, sizeof command), 0u);
    EXPECT_STREQ(command, "browser %1");
    char small[5];
    EXPECT_EQ(ReadClassDefault(HKEY_CLASSES_ROOT, CommandKey.c_str(), small, sizeof small), 0u);
    EXPECT_STREQ(small, "brow");
}

TEST(RunProgram, StartsTheCommandAndAProgramPathAloneByItsShortName)
{
    const std::string program = ProgramBeside("record_args.exe");
    char shortPath[MAX_PATH];
    DWORD length = GetShortPathNameA(program.c_str(), shortPath, sizeof shortPath);
    ASSERT_GT(length, 0u);
    ASSERT_LT(length, sizeof shortPath);
    struct sCase {
        std::string Command;
        std::string Expected;
    };
    const sCase cases[] = {
        {Quoted(program) + " one \"two three\"", Quoted(program) + " one \"two three\""},
        {program, shortPath},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.Command);
        cStandinRecord record;
        ASSERT_TRUE(RunProgram(c.Command.c_str()));
        EXPECT_EQ(record.ProgramLine(), c.Expected);
    }
}

TEST(RunProgram, FailsForMissingProgramsAndOverLongCommands)
{
    EXPECT_FALSE(RunProgram("Z:\\no\\such\\program.exe"));
    EXPECT_NE(GetLastError(), 0u);
    const std::string overLong = Quoted(ProgramBeside("record_args.exe")) + " " + std::string(512, 'a');
    EXPECT_FALSE(RunProgram(overLong.c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(ErrorBox, TextJoinsThePartsThatAreNotEmpty)
{
    const std::string error = ErrorText(ERROR_FILE_NOT_FOUND);
    struct sCase {
        const char* Prefix;
        const char* Detail;
        std::string Expected;
    };
    const sCase cases[] = {
        {"Cannot open", "night.scr", "Cannot open " + error + " night.scr"},
        {"Cannot open", "", "Cannot open " + error},
        {"", "night.scr", error + " night.scr"},
        {"", "", error},
        {nullptr, nullptr, error},
    };
    for (const sCase& c : cases)
        EXPECT_EQ(ErrorBoxText(ERROR_FILE_NOT_FOUND, c.Prefix, c.Detail), c.Expected);
}
