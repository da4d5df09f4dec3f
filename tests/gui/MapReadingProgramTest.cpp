/*
 * Runs the launcher over a real Quake folder while opens of packs and maps are held back until the
 * test allows them. A click starts a read on a pool thread, the test checks what the windows show
 * meanwhile, then release() lets the read go on and its result comes back through the event loop.
 * The file double notes which threads opened such files, and the work double counts what must end
 * before the fixture is taken down.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include "GuiTestSupport.h"
#include "ProgramFixture.h"
#include "gui/AddedWindows.h"
#include "gui/QtBackgroundWork.h"
#include "gui/QtServices.h"
#include "support/GameFiles.h"

namespace fd::test {
namespace {

// The real files, whose maps and packs cannot be opened until the test lets them: a read on
// the window's thread would hold the window there.
class HeldMapFiles : public PosixFileSystem {
  public:
    std::unique_ptr<FileReader> openForReading(const std::string& path) const override {
        // The last four characters decide: "id1/pak0.pak" waits, while SETTINGS.DEF opens at once,
        // so the launcher can load before release().
        if (path.size() > 4 &&
            (path.substr(path.size() - 4) == ".pak" || path.substr(path.size() - 4) == ".bsp")) {
            // The wait gives up the mutex, so release() and readers() can enter meanwhile, and
            // this block ends before the real open, which runs without the lock.
            std::unique_lock<std::mutex> lock(mutex_);
            readers_.insert(std::this_thread::get_id());
            // Bounded, so a read that holds the window's thread fails the test instead of
            // hanging it.
            released_.wait_for(lock, std::chrono::seconds(10), [this] { return open_; });
        }
        return PosixFileSystem::openForReading(path);
    }
    void release() {
        const std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        released_.notify_all();
    }
    std::set<std::thread::id> readers() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return readers_;
    }

  private:
    mutable std::mutex mutex_;
    mutable std::condition_variable released_;
    mutable std::set<std::thread::id> readers_;
    bool open_ = false;
};

// The window's thread pool, counting the work whose done has not run yet.
class CountedWork : public BackgroundWork {
  public:
    void run(std::function<void()> work, std::function<void()> done) override {
        // Raised before the pool gets the work and lowered only after done has returned, so zero
        // means that no done is left to run.
        ++pending;
        pool_.run(std::move(work), [this, done = std::move(done)] {
            done();
            --pending;
        });
    }
    int pending = 0;

  private:
    gui::QtBackgroundWork pool_;
};

// The program on the window's own timers and thread pool, over a Quake folder whose maps lie in
// a pack.
class MapReadingTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(::mkdir(folder.at("id1").c_str(), 0755), 0);
        PutFile(folder.at("id1/pak0.pak"),
                Pack({{"maps/start.bsp", QuakeMap(World("Introduction"))},
                      {"maps/e1m1.bsp", QuakeMap(World("the Slipgate Complex"))},
                      {"maps/e1m2.bsp", QuakeMap(World("Castle of the Damned"))}}));
        // The last of the three flags in a row is 0, which leaves out the splash.
        PutFile(folder.at("SETTINGS.DEF"), folder.at("quake") + "\r\n" + folder.path() +
                                               "\r\n 0 \r\n 1 \r\n 0 \r\n" + folder.at("quake2") +
                                               "\r\n 0 \r\nCommandline.txt\r\n");
        launcher.load();
        ASSERT_TRUE(ShowAndActivate(forms.Fragdeck, view.window("Fragdeck")));
    }
    // Even after a failure no done may run once the windows and doubles it reaches are gone.
    void TearDown() override {
        // Held reads must be let go first; qWaitFor then runs the event loop, through which the
        // remaining done calls arrive.
        files.release();
        EXPECT_TRUE(QTest::qWaitFor([this] { return work.pending == 0; }, 10000));
    }

    // Members are built from top to bottom and destroyed in reverse: the windows go before the
    // launcher, and the launcher before the services handed to it.
    StartFolder folder;
    TestServices doubles;
    HeldMapFiles files;
    PosixProcesses processes;
    gui::QtTimers timers;
    CountedWork work;
    Launcher launcher{Services{files, processes, doubles.secrets, doubles.random, doubles.dialogs,
                               timers, doubles.quit, doubles.pictures, work},
                      PosixDefaultPaths()};
    Forms& forms = launcher.forms();
    gui::View view{forms};
    gui::AddedWindows added{forms, launcher.services(), launcher.maps(), view};
    const std::thread::id windowThread = std::this_thread::get_id();
};

TEST_F(MapReadingTest, ChooseMapOpensAtOnceAndTakesItsMapsFromAReadOffTheWindowsThread) {
    forms.Fragdeck.control("M_ChooseMap").click();
    auto* dialog = view.window("Fragdeck").findChild<QDialog*>(QStringLiteral("MapChooser"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    auto* table = dialog->findChild<QTableView*>();
    auto* filter = dialog->findChild<QLineEdit*>();
    EXPECT_EQ(table->model()->rowCount(), 0);
    EXPECT_NE(dialog->findChild<QLabel*>()->text().indexOf(QStringLiteral("Reading")), -1);
    // The busy pointer does not come with the click but later, while the read is still held.
    EXPECT_EQ(doubles.dialogs.busyDepth, 0);
    EXPECT_TRUE(QTest::qWaitFor([this] { return doubles.dialogs.busyDepth == 1; }, 5000));
    // Typed while the table is empty: the filter has to hold for maps that arrive later, leaving
    // e1m1 and e1m2 of the three.
    QTest::keyClicks(filter, "e1");

    files.release();
    ASSERT_TRUE(QTest::qWaitFor([table] { return table->model()->rowCount() == 2; }, 5000));
    EXPECT_EQ(table->model()->index(0, 0).data().toString(), QStringLiteral("e1m1"));
    EXPECT_EQ(table->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(doubles.dialogs.busyDepth, 0);
    EXPECT_FALSE(files.readers().count(windowThread));
}

TEST_F(MapReadingTest, RandomMapSetsTheMapWhenItsReadEnds) {
    // With 0.0 as the next random number the pick is start, the first map in the pack.
    doubles.random.numbers = {0.0};
    forms.Fragdeck.control("randommap").click();
    // The pack is still held, so there is no map to choose from yet.
    EXPECT_EQ(forms.Fragdeck.control("level").text(), "None");
    files.release();
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return forms.Fragdeck.control("level").text() == "start"; }, 5000));
    EXPECT_FALSE(files.readers().count(windowThread));
    EXPECT_EQ(doubles.dialogs.busyDepth, 0);
}

}  // namespace
}  // namespace fd::test
