#pragma once

#include <string>

#include "ui/UiFixture.h"

namespace fd::test {

// Quake in C:\Games\Quake with a modification WBAND, Quake II in C:\Games\Quake2, and a
// second drive D: the player may browse to.
class BrowseTest : public UiTest {
  protected:
    BrowseTest() {
        files.addFile("C:\\Games\\Quake\\Quake.exe");
        files.addFile("C:\\Games\\Quake\\id1\\maps\\e1m1.bsp");
        files.addFile("C:\\Games\\Quake\\id1\\autoexec.cfg");
        files.addFile("C:\\Games\\Quake\\WBAND\\maps\\wb1.bsp");
        files.addFile("C:\\Games\\Quake\\WBAND\\wband.cfg");
        files.addFile("C:\\Games\\Quake2\\Quake2.exe");
        files.addFile("C:\\Games\\Quake2\\baseq2\\maps\\q2dm1.bsp");
        files.addFile("D:\\Downloads\\e1m1.bsp");
        forms.Fragdeck.GAME = 1;
    }

    void selectGame(int game) { forms.Fragdeck.GAME = static_cast<int16_t>(game); }
    ControlModel& chooser(const std::string& name) { return forms.choosedir.control(name); }
    const std::vector<std::string>& messages() const { return doubles.dialogs.messages; }

    MemoryFileSystem& files = doubles.files;
};

}  // namespace fd::test
