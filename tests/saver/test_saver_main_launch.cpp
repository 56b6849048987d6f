/*
 * Checks what the saver does when a movie's link is opened: it launches the target, records the
 * launch in an ini file, and after the link key either ends or waits hidden behind a dialog. Which
 * of the two happens depends on whether the system reports a running screen saver, a flag that the
 * tests set before they press the key. The dialog's question is a modal box, so a second thread
 * answers it. The last test compares the dialog with its resource template.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "saver/close_saver_dialog.h"
#include "tests/common/saved_settings.h"
#include "tests/saver/saver_main_fixture.h"

namespace {

constexpr uint32_t LinkKey = 'L';

const char DialogText[] =
    "You have accessed a web site or another program from your screensaver. The screensaver must remain active in "
    "order for this feature to work properly. When you are finished, press the OK button to close the screensaver "
    "and any windows it opened. Your screensaver cannot run again until you have closed this window.";

// Whether the system reports a running screen saver.
bool SaverRunningNow()
{
    // Starting from FALSE makes a failed query read as "no saver running".
    BOOL running = FALSE;
    SystemParametersInfoA(SPI_GETSCREENSAVERRUNNING, 0, &running, 0);
    return running != FALSE;
}

std::string WindowText(HWND window)
{
    char text[1024] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// Answers the message box that the CLOSESAVER dialog opens, from a thread
// of its own (the box is modal): finds the box owned by the dialog, keeps
// its caption and text, and presses the answer.
class cBoxAnswerer {
public:
    cBoxAnswerer(HWND dialog, int answer) : Dialog(dialog), Answer(answer), Worker([this] { Run(); }) {}
    ~cBoxAnswerer() { Worker.join(); }
    cBoxAnswerer(const cBoxAnswerer&) = delete;
    cBoxAnswerer& operator=(const cBoxAnswerer&) = delete;

    // Set after Caption and Text are written. A test that has seen it true may therefore read both
    // strings although the worker wrote them.
    std::atomic<bool> Answered{false};
    std::string Caption;
    std::string Text;

private:
    void Run()
    {
        // 400 tries with pauses of 25 ms give the box about 10 seconds to appear. After that the
        // worker ends with Answered still false, so the join in the destructor cannot wait
        // forever.
        for (int attempt = 0; attempt < 400; ++attempt) {
            if (HWND box = OwnedBox()) {
                Caption = WindowText(box);
                Text = WindowText(GetDlgItem(box, 0xFFFF));  // the box's text control
                // Imitates the message that a click on the button sends. Posting returns at once,
                // so Answered can become true while the box is still open.
                PostMessageA(box, WM_COMMAND, MAKEWPARAM(Answer, BN_CLICKED),
                             reinterpret_cast<LPARAM>(GetDlgItem(box, Answer)));
                Answered = true;
                return;
            }
            Sleep(25);
        }
    }

    HWND OwnedBox() const
    {
        // "#32770" is the system's class for every dialog, the CLOSESAVER dialog and message boxes
        // of other programs included. The owner is what singles out the right box.
        for (HWND window = FindWindowExA(nullptr, nullptr, "#32770", nullptr); window != nullptr;
             window = FindWindowExA(nullptr, window, "#32770", nullptr)) {
            if (GetWindow(window, GW_OWNER) == Dialog)
                return window;
        }
        return nullptr;
    }

    HWND Dialog;
    int Answer;
    // Must stay the last member: members are built in the order of their declaration, and the
    // thread starts at once and uses all those above.
    std::thread Worker;
};

class Launching : public SaverMainTest {
protected:
    void TearDown() override
    {
        // A record left in the ini file would reach the next test, and one of them expects to find
        // none.
        SaverMainTest::TearDown();
        DeleteFileA(IniPath().c_str());
    }

    // One movie that plays on and opens link on its key.
    TForm_Saver_Main& StartLinkMovie(const std::string& link)
    {
        std::vector<sPackageMovie> movies = Movies(1);
        movies[0].Movie.QuitFrame = 0;
        movies[0].KeyAction = kaOpenLink;
        movies[0].KeyCode = LinkKey;
        movies[0].Link = link;
        MakeSaver(movies);
        TForm_Saver_Main& saver = Start();
        // The first key report shows that the movie is running, so a link key sent after this
        // meets a loaded movie.
        EXPECT_TRUE(WaitFor([] { return !Logged("command=key").empty(); }));
        return saver;
    }

    static std::string IniPath()
    {
        char ini[MAX_PATH] = {};
        TForm_Saver::GetModuleFileWithExt(ini, sizeof ini, ".ini");
        return ini;
    }

    // The entries of the launch record.
    static std::map<std::string, std::string> LaunchRecord()
    {
        char section[4096] = {};
        GetPrivateProfileSectionA("ShellExecute", section, sizeof section, IniPath().c_str());
        std::map<std::string, std::string> entries;
        // The section arrives as strings that each end with a null, followed by an empty string
        // that ends the list. As the buffer starts zeroed, a missing file or section gives an
        // empty map.
        for (const char* entry = section; *entry != '\0'; entry += strlen(entry) + 1) {
            std::string text = entry;
            // The split is at the first equals sign, so "Command=a=b" gives the value "a=b". An
            // entry without one is kept with an empty value.
            size_t equals = text.find('=');
            entries[text.substr(0, equals)] = equals == std::string::npos ? "" : text.substr(equals + 1);
        }
        return entries;
    }

    // A program that starts and ends without a window.
    static std::string HarmlessProgram()
    {
        char system[MAX_PATH] = {};
        GetSystemDirectoryA(system, sizeof system);
        return std::string(system) + "\\rundll32.exe";
    }
};

}  // namespace

TEST_F(Launching, TheRecordHoldsTheLatestLaunchAndAFailureReason)
{
    // With this flag off the saver has nothing to wait for after a launch and closes without the
    // dialog.
    cSavedSystemParameter notRunning(SPI_GETSCREENSAVERRUNNING, SPI_SETSCREENSAVERRUNNING, FALSE);
    // No file of this name is created, so the launch fails and the record gets a second entry with
    // the reason.
    std::string missing = Dir.File("missing.vmxdoc");
    TForm_Saver_Main& failing = StartLinkMovie(missing);
    SendMessageA(failing.Handle, WM_KEYDOWN, LinkKey, 0);
    // No saver runs for the system: the saver ends after the launch.
    EXPECT_EQ(failing.Closing, 1);
    EXPECT_EQ(failing.CloseSaverDialog, nullptr);
    EXPECT_FALSE(FileExists(Dir.File("m1.swf")));
    std::map<std::string, std::string> record = LaunchRecord();
    EXPECT_EQ(record.size(), 2u);
    EXPECT_EQ(record["Command"], missing);
    EXPECT_FALSE(record["ShellExecute"].empty());

    NextRun();
    TForm_Saver_Main& working = StartLinkMovie(HarmlessProgram());
    SendMessageA(working.Handle, WM_KEYDOWN, LinkKey, 0);
    EXPECT_EQ(working.Closing, 1);
    record = LaunchRecord();
    // A size of 1 proves that the new launch removed the failure reason of the one before and did
    // not just overwrite Command.
    EXPECT_EQ(record.size(), 1u);
    EXPECT_EQ(record["Command"], HarmlessProgram());
}

TEST_F(Launching, LinksOfTheMoviesTextOpenOnlyWhileInteractive)
{
    cSavedSystemParameter notRunning(SPI_GETSCREENSAVERRUNNING, SPI_SETSCREENSAVERRUNNING, FALSE);
    std::string page = Dir.File("page.vmxdoc");
    TForm_Saver_Main& saver = StartLinkMovie(page);
    saver.FlashMovieOpenLink(std::wstring(page.begin(), page.end()));
    EXPECT_TRUE(LaunchRecord().empty()) << "a watched saver follows no link of its movie";
    saver.Interactive = 1;
    saver.FlashMovieOpenLink(std::wstring(page.begin(), page.end()));
    EXPECT_EQ(LaunchRecord()["Command"], page);
    // The link key ended the saver under the same flag; a link followed from within an interactive
    // movie leaves it open.
    EXPECT_EQ(saver.Closing, 0);
}

TEST_F(Launching, TheSaverWaitsHiddenBehindTheDialogUntilTheUserConfirms)
{
    // The flag on selects the other path: the saver hides, frees the player and shows the dialog.
    // It also turns the flag off, as checked below.
    cSavedSystemParameter running(SPI_GETSCREENSAVERRUNNING, SPI_SETSCREENSAVERRUNNING, TRUE);
    TForm_Saver_Main& saver = StartLinkMovie(Dir.File("missing.vmxdoc"));
    SendMessageA(saver.Handle, WM_KEYDOWN, LinkKey, 0);

    HWND dialog = saver.CloseSaverDialog;
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(WindowText(dialog), Title);
    EXPECT_FALSE(saver.Visible());
    EXPECT_EQ(saver.Closing, 0);
    EXPECT_EQ(saver.InputSuspended, 1);
    EXPECT_EQ(saver.Flash, nullptr);
    EXPECT_FALSE(SaverRunningNow());
    // The player control is gone already, but the movie's file is removed only when the saver
    // closes.
    EXPECT_TRUE(FileExists(Dir.File("m1.swf")));

    // Close requests and keys change nothing while the dialog is up.
    SendMessageA(saver.Handle, WM_CLOSE, 0, 0);
    SendMessageA(saver.Handle, WM_KEYDOWN, 'A', 0);
    EXPECT_EQ(saver.Closing, 0);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_TRUE(FileExists(Dir.File("m1.swf")));

    {
        // The answerer must exist before the dialog is asked, as the modal box holds this thread
        // until someone presses a button.
        cBoxAnswerer no(dialog, IDNO);
        // Posted, not sent, so that the box opens from the message pump inside the wait and the
        // test can watch for the answer.
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(WaitFor([&] { return no.Answered.load(); }));
        // Gives the box time to handle the posted click and close, before the test checks that the
        // dialog survived a "No".
        PumpMessages(200);
        EXPECT_EQ(no.Caption, "Close Screensaver");
        EXPECT_EQ(no.Text,
                  "Closing this window will close any windows opened by the screensaver. Are you sure you want to "
                  "proceed?");
    }
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(saver.Closing, 0);

    {
        // Escape and the close box ask the same.
        cBoxAnswerer yes(dialog, IDYES);
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        // Waits for the saver's reaction and not for the click, as the checks below need the close
        // to have happened.
        ASSERT_TRUE(WaitFor([&] { return saver.Closing == 1; }));
    }
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_FALSE(FileExists(Dir.File("m1.swf")));
    EXPECT_EQ(saver.Movie, nullptr);
}

TEST_F(Launching, TheDialogIsBuiltFromItsTemplate)
{
    HRSRC found = FindResourceA(nullptr, CloseSaverTemplate, MAKEINTRESOURCEA(5));  // RT_DIALOG
    ASSERT_NE(found, nullptr);
    const auto* words = static_cast<const WORD*>(LockResource(LoadResource(nullptr, found)));
    ASSERT_NE(words, nullptr);
    // The extended template's header: version, signature, help id,
    // extended style, style, item count, x, y, cx, cy, then menu, class,
    // caption, point size, weight, italic and charset, face name.
    EXPECT_EQ(words[0], 1);
    EXPECT_EQ(words[1], 0xFFFF);
    DWORD style;
    // Indexes count 16-bit words. Version and signature take one each, help id and extended style
    // two each, so the style starts at word 6 and fills two.
    memcpy(&style, words + 6, sizeof style);
    EXPECT_EQ(style, 0x90C808C4u);
    EXPECT_EQ(words[8], 2);
    const short expectedBounds[] = {0, 0, 221, 77};
    EXPECT_EQ(memcmp(words + 9, expectedBounds, sizeof expectedBounds), 0);
    EXPECT_EQ(words[13], 0);  // no menu
    EXPECT_EQ(words[14], 0);  // the dialog class
    EXPECT_EQ(words[15], 0);  // empty caption
    EXPECT_EQ(words[16], 8);
    // Word 17 is the weight and word 18 holds the italic and charset bytes, which puts the face
    // name at word 19.
    EXPECT_STREQ(reinterpret_cast<const wchar_t*>(words + 19), L"MS Sans Serif");

    HWND owner = CreateWindowA("STATIC", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HWND dialog = CreateCloseSaverDialog(owner);
    ASSERT_NE(dialog, nullptr);
    // For a popup window GetParent returns the owner. The dialog has none, so DWLP_USER is its
    // link back to the saver.
    EXPECT_EQ(GetWindowLongPtrA(dialog, DWLP_USER), reinterpret_cast<LONG_PTR>(owner));
    EXPECT_EQ(WindowText(dialog), Title);
    EXPECT_EQ(GetParent(dialog), nullptr);

    const struct {
        int id;
        RECT units;  // x, y, width, height
        const char* text;
        LONG style;
    } controls[] = {
        {1, {85, 55, 50, 14}, "OK", BS_DEFPUSHBUTTON | BS_CENTER | WS_TABSTOP},
        {CloseSaverTextId, {7, 6, 207, 44}, DialogText, SS_LEFT | WS_GROUP},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.id);
        HWND control = GetDlgItem(dialog, c.id);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(WindowText(control), c.text);
        // Masking compares just the listed bits, so a control may carry further styles.
        EXPECT_EQ(GetWindowLongA(control, GWL_STYLE) & c.style, c.style);
        RECT expected = c.units;
        // MapDialogRect converts each of the four numbers by itself, so right and bottom can hold
        // a width and a height here.
        MapDialogRect(dialog, &expected);
        RECT actual;
        GetWindowRect(control, &actual);
        // GetWindowRect gives screen coordinates. Both corners are moved into the dialog's client
        // area, where the template's positions apply.
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&actual), 2);
        EXPECT_EQ(actual.left, expected.left);
        EXPECT_EQ(actual.top, expected.top);
        EXPECT_EQ(actual.right - actual.left, expected.right);
        EXPECT_EQ(actual.bottom - actual.top, expected.bottom);
    }
    DestroyWindow(dialog);
    DestroyWindow(owner);
}
