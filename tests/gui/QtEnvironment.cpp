#include <gtest/gtest.h>

#include <QApplication>

#include "gui/ProgramFont.h"

namespace {

// One application for the whole test program, with the program's font; every test builds its
// own windows.
class QtEnvironment : public testing::Environment {
  public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "gui_tests";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
        fd::gui::UseProgramFont();
    }
    void TearDown() override {
        delete app_;
        app_ = nullptr;
    }

  private:
    QApplication* app_ = nullptr;
};

const testing::Environment* const kQt = testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
