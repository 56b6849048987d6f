#include <string>

#include "support/registry.h"
#include "tests/common/process.h"
#include "tests/common/saved_settings.h"
#include "tests/common/scratch_dir.h"
#include "tests/e2e/whole_program.h"

namespace {

// A plain top-level window of the driver: the preview area or the owner
// that a command line names by its number.
class cDriverWindow {
public:
    cDriverWindow()
    {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "E2EDriverWindow";
        RegisterClassA(&windowClass);  // fails harmlessly when already registered
        Handle = CreateWindowExA(0, windowClass.lpszClassName, "driver", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 320,
                                 240, nullptr, nullptr, windowClass.hInstance, nullptr);
    }
    ~cDriverWindow() { Close(); }
    void Close()
    {
        if (Handle != nullptr)
            DestroyWindow(Handle);
        Handle = nullptr;
    }
    std::string Number() const { return std::to_string(reinterpret_cast<uintptr_t>(Handle)); }

    HWND Handle;
};

const std::vector<sTestSaverMovie> OneMovie = {{Red}};

struct sChildSearch {
    const char* Text;
    HWND Found;
};

BOOL CALLBACK MatchChildText(HWND child, LPARAM data)
{
    auto* search = reinterpret_cast<sChildSearch*>(data);
    char childText[64];
    GetWindowTextA(child, childText, sizeof childText);
    if (lstrcmpA(childText, search->Text) != 0)
        return TRUE;
    search->Found = child;
    return FALSE;
}

// The child window of parent (at any depth) with the given text.
HWND ChildWithText(HWND parent, const char* text)
{
    sChildSearch search = {text, nullptr};
    EnumChildWindows(parent, MatchChildText, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

BOOL CALLBACK AddStaticText(HWND child, LPARAM data)
{
    char className[16] = {}, childText[512] = {};
    GetClassNameA(child, className, sizeof className);
    if (lstrcmpiA(className, "Static") == 0 && GetWindowTextA(child, childText, sizeof childText) > 0)
        *reinterpret_cast<std::string*>(data) += childText;
    return TRUE;
}

// What a message box says (its icon has no text).
std::string MessageBoxText(HWND box)
{
    std::string text;
    EnumChildWindows(box, AddStaticText, reinterpret_cast<LPARAM>(&text));
    return text;
}

// The full path of the program the process started, as it sees it.
std::string FullPath(const std::string& path)
{
    char full[MAX_PATH] = {};
    GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    return full;
}

}  // namespace

TEST_F(WholeProgram, PreviewDrawsInsideTheGivenWindowAndWritesNoMovie)
{
    std::string saver = Build(OneMovie);
    cDriverWindow area;
    ASSERT_NE(area.Handle, nullptr);
    auto process = Start(saver, "/p " + area.Number());
    // The playback window becomes a disabled child that fills the area.
    // (What it draws there cannot be seen from here under Wine, which
    // draws a child window of another process nowhere; the playback tests
    // check the picture in the same process.)
    HWND preview = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] { return (preview = FindWindowExA(area.Handle, nullptr, "TForm_Saver_Main", nullptr)) != nullptr; },
        15000));
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(preview) != FALSE; }, 5000));
    EXPECT_FALSE(IsWindowEnabled(preview));
    RECT areaClient, previewBounds;
    GetClientRect(area.Handle, &areaClient);
    GetWindowRect(preview, &previewBounds);
    EXPECT_EQ(previewBounds.right - previewBounds.left, areaClient.right);
    EXPECT_EQ(previewBounds.bottom - previewBounds.top, areaClient.bottom);
    EXPECT_FALSE(process->WaitForEnd(2000));
    EXPECT_FALSE(MovieFilesLeft(1));
    // The preview ends with the window it lives in.
    area.Close();
    EXPECT_TRUE(process->WaitForEnd(15000));
}

TEST_F(WholeProgram, SettingsDialogStoresTheSettingsOnOk)
{
    std::string saver = Build(OneMovie, "settings");
    const char* key = "Software\\Velmorantix Tests\\E2E settings";
    RegDeleteKeyA(HKEY_CURRENT_USER, key);
    auto process = Start(saver, "/c");
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (dialog = FindWindowA("TForm_SaverSettings", nullptr)) != nullptr; }, 15000));
    HWND ok = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (ok = ChildWithText(dialog, "&OK")) != nullptr; }, 5000));
    PostMessageA(ok, BM_CLICK, 0, 0);
    EXPECT_TRUE(process->WaitForEnd(15000));
    cRegistry registry;
    ASSERT_TRUE(registry.Open(HKEY_CURRENT_USER, key));
    EXPECT_EQ(registry.ReadInt("Sound", -1), 1);
    EXPECT_EQ(registry.ReadInt("Music", -1), 1);
    EXPECT_EQ(registry.ReadInt("Sound3", -1), 0);
    registry.Close();
    RegDeleteKeyA(HKEY_CURRENT_USER, key);
}

TEST_F(WholeProgram, TheSettingsOfTheBareSaverOrOfADamagedPackageSayWhatIsWrong)
{
    std::string bare = Scratch.File("bare.scr");
    ASSERT_TRUE(CopyFileA(ProgramBeside("velmorantix.scr").c_str(), bare.c_str(), FALSE));
    std::string damaged = Build(OneMovie, "damaged");
    DamagePackage(damaged);
    const struct {
        std::string Saver, Message;
    } cases[] = {
        {bare, "This screen saver carries no package; build one with saverpak build"},
        {damaged, "Error initializing screensaver. The file is missing or corrupt. " + FullPath(damaged) + "."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Saver);
        auto process = Start(c.Saver, "/c");
        HWND box = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (box = FindWindowA("#32770", "Velmorantix")) != nullptr; }, 15000));
        EXPECT_EQ(MessageBoxText(box), c.Message);
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(process->WaitForEnd(15000));
        EXPECT_EQ(process->ExitCode(), 0u);
    }
}

TEST_F(WholeProgram, PasswordChangeReturnsWhenTheServiceCloses)
{
    std::string saver = Build(OneMovie, "password");
    // The stand-in password service beside the saver records how it was
    // called; Wine loads it instead of its own only when told to.
    ASSERT_TRUE(CopyFileA(ProgramBeside("standins\\MPR.DLL").c_str(), Scratch.File("MPR.DLL").c_str(), FALSE));
    const std::string overrides = "Software\\Wine\\AppDefaults\\password.scr\\DllOverrides";
    cSavedValue mprLoadOrder(HKEY_CURRENT_USER, overrides, "mpr");
    mprLoadOrder.SetText("native");
    std::string record = Scratch.File("record.txt");
    cScopedVariable recordFile("VMX_STANDIN_RECORD", record);
    cDriverWindow owner;
    auto process = Start(saver, "/a " + owner.Number());
    EXPECT_TRUE(process->WaitForEnd(15000));
    EXPECT_EQ(ReadWholeFile(record), "SCRSAVE " + owner.Number() + " 0 0");
}
