#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/FormModel.h"

namespace fd {

// The four kinds of the plug-in pool's controls, named "Label1", "Check1", "Option1", "Combo1"...
enum class Pool { Label, Check, Option, Combo };

// The main window and its public variables.
class MainForm : public FormModel {
  public:
    MainForm();
    std::string Basedir;
    int16_t GAME = 0;    // 1 Quake, 2 Quake II
    int32_t gctemp = 0;  // Warbands option bits
    // The protected lines of saved passwords this account could not read, by box name. Each
    // is saved back as it was read until its box's text changes.
    std::map<std::string, std::string> unreadablePasswords;
    // Loads of a configuration or a plug-in under way: one that waits for a message's OK has
    // put back only part of its values, and a save meanwhile would write that part.
    int loadsUnderWay = 0;

    // A pool member by its number, from 1; the launch reads them all, so they are found once.
    ControlModel& member(Pool pool, int number);
    const ControlModel& member(Pool pool, int number) const;

  private:
    std::array<std::vector<ControlModel*>, 4> pool_;
};

// The Settings dialog; cancelinfo1..10 are the snapshot Cancel puts back.
class SettingsForm : public FormModel {
  public:
    SettingsForm();
    std::array<std::string, 10> cancelinfo;
    // Whether cancelinfo holds a snapshot at all: an empty text is a value too.
    bool snapshotTaken = false;
};

class DmflagsForm : public FormModel {
  public:
    DmflagsForm();
    int32_t dflags = 0;
};

class FlagWindowForm : public FormModel {
  public:
    explicit FlagWindowForm(int number);
    int32_t flagvar = 0;

    // Check1(index), found once: the launch sums them all.
    ControlModel& box(int16_t index) { return *boxes_.at(static_cast<size_t>(index)); }
    const ControlModel& box(int16_t index) const { return *boxes_.at(static_cast<size_t>(index)); }

  private:
    std::vector<ControlModel*> boxes_;
};

// Counts a load of the main window's state under way for its scope.
class LoadUnderWay {
  public:
    explicit LoadUnderWay(MainForm& main) : main_(main) { ++main_.loadsUnderWay; }
    ~LoadUnderWay() { --main_.loadsUnderWay; }
    LoadUnderWay(const LoadUnderWay&) = delete;
    LoadUnderWay& operator=(const LoadUnderWay&) = delete;

  private:
    MainForm& main_;
};

// Where a first start and the Settings dialog's Find look for engines and game folders.
struct SearchPlaces {
    std::string home;                         // the player's home folder; empty: none known
    std::vector<std::string> programFolders;  // where programs are found, in their order
};

// Default paths differ by platform: the Windows build keeps the classic ones.
struct DefaultPaths {
    std::string quake;         // Quake's executable without extension
    std::string quake2;        // Quake II's executable without extension
    std::string configDir;     // the program's configuration directory
    std::string chooserStart;  // the folder chooser's design-time folder
    // Nowhere on Windows, whose players keep an engine in its game's folder.
    SearchPlaces searchPlaces{};
};

DefaultPaths WindowsDefaultPaths();

// All eleven windows of the program, with every design-time default. One object per run.
class Forms {
  public:
    explicit Forms(const DefaultPaths& paths = WindowsDefaultPaths());
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;

    MainForm Fragdeck;
    SettingsForm Settings;
    FormModel Disable{"Disable"};
    FormModel Advanced{"Advanced"};
    DmflagsForm dmflags;
    FlagWindowForm flagwindow1{1};
    FlagWindowForm flagwindow2{2};
    FormModel Aboutplug{"Aboutplug"};
    FormModel choosedir{"choosedir"};
    FormModel Splash{"Splash"};
    FormModel About{"About"};

    // Every form in a fixed order; look-up by name.
    std::vector<FormModel*> all();
    FormModel& form(const std::string& name);
    FlagWindowForm& flagWindow(int number) { return number == 1 ? flagwindow1 : flagwindow2; }
};

// The pool sizes of the plug-in controls.
constexpr int kPoolLabels = 24;
constexpr int kPoolChecks = 20;
constexpr int kPoolOptions = 10;
constexpr int kPoolCombos = 8;
constexpr int kFlagBoxes = 20;

// How many entries a history combo box keeps, "None" included.
constexpr int kHistoryLimit = 15;

// Texts the program compares against.
inline constexpr const char* kNone = "None";
inline constexpr const char* kFree = "free";
inline constexpr const char* kInUse = "inuse";
inline constexpr const char* kNoClick = "noclick";
inline constexpr const char* kNoPluginCaption = "Currently no plug-in loaded";
inline constexpr const char* kNoPluginText = "Plug-in has no information text...";

}  // namespace fd
