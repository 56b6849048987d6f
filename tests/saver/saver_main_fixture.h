#pragma once
// The playback window in the test process: a saver package made for the
// test is the program's package (temporary files go to the test's scratch
// folder), the window runs full screen, and the log holds its trace lines
// and the movies' reports.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/application.h"
#include "saver/app_man.h"
#include "saver/saver_main_form.h"
#include "saver/user_settings.h"
#include "support/log.h"
#include "support/log_testing.h"
#include "support/run_state.h"
#include "support/system_integration.h"
#include "tests/common/machine_key.h"
#include "tests/common/scratch_dir.h"
#include "tests/framework/message_pump.h"
#include "tests/pak/media_package.h"
#include "tests/saver/saver_test_movies.h"

// Lets the windows handle their messages until done says so, at most
// limitMs; returns done's last answer.
inline bool WaitFor(const std::function<bool()>& done, DWORD limitMs = 8000)
{
    ULONGLONG end = GetTickCount64() + limitMs;
    while (!done()) {
        if (GetTickCount64() >= end)
            return false;
        PumpMessages(10);
    }
    return true;
}

// The value of variable in a movie's report ("name SS_Year=2024 ...").
inline std::string ReportValue(const std::string& report, const std::string& variable)
{
    size_t start = report.find(" " + variable + "=");
    if (start == std::string::npos)
        return "(missing)";
    start += variable.size() + 2;
    return report.substr(start, report.find(' ', start) - start);
}

// A movie of the test package, with its key action and its rule for
// moving on.
struct sPackageMovie {
    sSaverTestMovie Movie;
    uint8_t KeyAction = kaNone;
    uint32_t KeyCode = 0;
    std::string Link;
    MovieNextRecord Next = {mnQuit, 0};
};

class SaverMainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application.Initialize();
        Application.SetTitle(Title);
        RunMode = rmSaver;
        ParentWindow = nullptr;
        ASSERT_FALSE(IsSaverPasswordSet()) << "the desktop asks for a screen saver password";
        Company = "VelmorantixTests" + std::to_string(GetCurrentProcessId());
        SetLogLevelMaskForTesting(LogLevel::Error | LogLevel::Trace1);
        StartLog();
        UserSettings = cUserSettings();
        SetCursorPos(200, 200);
    }

    void TearDown() override
    {
        Application.DestroyForms();
        EndRun();
        RegDeleteTreeA(HKEY_CURRENT_USER, ("Software\\" + Company).c_str());
        MachineKey.reset();
        SetLogLevelMaskForTesting(LogLevel::Error);
    }

    static void StartLog()
    {
        RestartLogForTesting();
        WriteLog(LogLevel::Trace1, "test starts");  // the first line starts a new log file
    }

    // Ends the window and closes the package.
    void EndRun()
    {
        Saver.reset();
        delete AppMan;
        AppMan = nullptr;
    }

    // For a test of several runs: the next one starts without a window or
    // package and with a new log.
    void NextRun()
    {
        EndRun();
        StartLog();
    }

    // Movies "m1" to "m<count>" that report and quit.
    static std::vector<sPackageMovie> Movies(int count)
    {
        std::vector<sPackageMovie> movies(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            movies[static_cast<size_t>(i)].Movie.Name = "m" + std::to_string(i + 1);
        return movies;
    }

    // The package: movie i (from 1) has the file "<name>.swf" and its data
    // as movie data object i; the saver requires flashVersion. It becomes
    // the application manager's package.
    void MakeSaver(const std::vector<sPackageMovie>& movies, uint32_t flashVersion = 5,
                   const std::vector<sTestObject>& extra = {}, int32_t previewPicture = NoId)
    {
        std::vector<sTestObject> objects = SaverObjects(Title, Company, flashVersion, previewPicture) + extra;
        cTestTexts texts(1000);
        int32_t id = 1;
        for (const sPackageMovie& movie : movies) {
            sTestMovie record = {id, movie.Movie.Name + ".swf", id, movie.KeyAction, movie.KeyCode, movie.Link};
            objects = objects + MovieObjects(record, texts);
            // The rule follows the movie record (the last object) unless it is "quit".
            if (movie.Next.Next != mnQuit)
                objects.back().Bytes.append(reinterpret_cast<const char*>(&movie.Next), sizeof movie.Next);
            objects.push_back({PakTypes::MovieData, id, SaverTestMovieFile(movie.Movie)});
            ++id;
        }
        WriteWholeFile(Dir.File("night.scr"), BuildPackageImage(objects, "MZ"));
        MachineKey = std::make_unique<cTestMachineKey>("Software\\" + Company + "\\" + Title);
        MachineKey->SetString("ProgramDir", Dir.Path());
        AppMan = new cAppMan(Dir.File("night.scr").c_str());
        ASSERT_EQ(std::string(AppMan->TempDir), Dir.Path());
    }

    // The user's stored choices.
    void StoreSettings(int sound, int sound3, int music)
    {
        UserSettings.Sound = sound;
        UserSettings.Sound3 = sound3;
        UserSettings.Music = music;
        UserSettings.SaveSettings();
        UserSettings = cUserSettings();
    }

    TForm_Saver_Main& Start()
    {
        Saver = std::make_unique<TForm_Saver_Main>();
        Saver->Show();
        return *Saver;
    }

    // The rest of every log line that holds marker, after the marker.
    static std::vector<std::string> Logged(const std::string& marker)
    {
        char self[MAX_PATH] = {};
        GetModuleFileNameA(nullptr, self, sizeof self);
        char logName[LogFileNameSize] = {};
        MakeLogFileName(self, logName, sizeof logName);
        std::string log = ReadWholeFile(logName);
        std::vector<std::string> found;
        for (size_t start = 0; start < log.size();) {
            size_t end = log.find('\n', start);
            std::string line = log.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            size_t at = line.find(marker);
            if (at != std::string::npos)
                found.push_back(line.substr(at + marker.size()));
            start = end == std::string::npos ? log.size() : end + 1;
        }
        return found;
    }

    // The ids of the movies started, in order.
    static std::vector<int> PlayedIds()
    {
        std::vector<int> ids;
        for (const std::string& rest : Logged("Playing movie id "))
            ids.push_back(atoi(rest.c_str()));
        return ids;
    }

    // What the movies reported on their first frame, in order.
    static std::vector<std::string> Reports() { return Logged("command=seen, args="); }

    static bool WaitForPlays(size_t count, DWORD limitMs = 15000)
    {
        return WaitFor([&] { return PlayedIds().size() >= count; }, limitMs);
    }
    static bool WaitForReports(size_t count, DWORD limitMs = 15000)
    {
        return WaitFor([&] { return Reports().size() >= count; }, limitMs);
    }

    const std::string Title = "Night Sky";
    cScratchDir Dir;
    std::string Company;
    std::unique_ptr<cTestMachineKey> MachineKey;
    std::unique_ptr<TForm_Saver_Main> Saver;
};
