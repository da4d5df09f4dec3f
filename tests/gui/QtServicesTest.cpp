/*
 * Checks the Qt side of the program's services one at a time: dialogs, timers, pictures and
 * background work, and the texts that file dialogs need. The dialogs block their caller, so each
 * test that opens one first queues an action with WhenModal, and the dialog's own event loop then
 * runs it. Timers and background work report through the event loop as well, and there qWaitFor or
 * qWait keeps it turning until the callback has come or the time is up. Pictures are judged from
 * files written into a temporary folder.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QApplication>
#include <QBuffer>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <thread>

#include "gui/FileDialogText.h"
#include "gui/QtBackgroundWork.h"
#include "gui/QtDialogs.h"
#include "gui/QtPictures.h"
#include "gui/QtServices.h"
#include "platform/posix/PosixFileSystem.h"

namespace fd::test {
namespace {

struct FilterCase {
    const char* program;
    const char* qt;
};

TEST(FileDialogText, FiltersBecomeQtNameFilters) {
    // Descriptions and patterns alternate between the bars. A pattern already given in the
    // description is not repeated, several patterns are separated by spaces instead of semicolons,
    // and an empty filter stays empty.
    const std::vector<FilterCase> cases = {
        {"Quake maps (*.bsp)|*.bsp|", "Quake maps (*.bsp)"},
        {"Fragdeck configurations|*.fdc|", "Fragdeck configurations (*.fdc)"},
        {"Scripts (*.cfg)|*.cfg|All files|*|", "Scripts (*.cfg);;All files (*)"},
        {"Pictures|*.bmp;*.png|", "Pictures (*.bmp *.png)"},
        {"", ""},
    };
    for (const FilterCase& c : cases) {
        EXPECT_EQ(gui::QtNameFilter(c.program), c.qt) << c.program;
    }
}

TEST(FileDialogText, DefaultExtensionIsAddedOnlyToANameWithout) {
    EXPECT_EQ(gui::DefaultSuffix("*.bsp"), "bsp");
    EXPECT_EQ(gui::DefaultSuffix("fdc"), "fdc");
    // A pattern that names no particular extension gives none to add.
    EXPECT_EQ(gui::DefaultSuffix("*.*"), "");
    EXPECT_EQ(gui::WithDefaultSuffix("/maps/dm6", "bsp"), "/maps/dm6.bsp");
    EXPECT_EQ(gui::WithDefaultSuffix("/maps/dm6.old", "bsp"), "/maps/dm6.old");
    // The dot belongs to the folder, so dm6 still counts as a name without an extension.
    EXPECT_EQ(gui::WithDefaultSuffix("/maps.d/dm6", "bsp"), "/maps.d/dm6.bsp");
    EXPECT_EQ(gui::WithDefaultSuffix("/maps/dm6", ""), "/maps/dm6");
}

// Acts on the next modal dialog once it is up, as a player would.
void WhenModal(std::function<void(QWidget&)> act) {
    // The timer fires once an event loop runs, which is the dialog's own, so this has to be called
    // before the dialog opens. The function itself is copied, but what it captures by reference
    // must still exist when it runs.
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        act(*modal);
    });
}

TEST(QtDialogs, MessageShowsTheProgramTitleOnlyOkAndLinesForCrLf) {
    gui::QtDialogs dialogs;
    QString title, text;
    // A count no dialog can give, so an action that did not run fails the check.
    int buttons = -1;
    WhenModal([&](QWidget& w) {
        auto& box = dynamic_cast<QMessageBox&>(w);
        title = box.windowTitle();
        text = box.text();
        buttons = static_cast<int>(box.buttons().size());
        box.button(QMessageBox::Ok)->click();
    });
    dialogs.message("First line.\r\nSecond line.");
    EXPECT_EQ(title, "Fragdeck");
    EXPECT_EQ(text, "First line.\nSecond line.");
    EXPECT_EQ(buttons, 1);
}

// A message may name what a server sent: it is never drawn as markup.
TEST(QtDialogs, MessageAndTextEntryShowTheirTextsAsPlainText) {
    gui::QtDialogs dialogs;
    Qt::TextFormat message = Qt::AutoText;
    WhenModal([&](QWidget& w) {
        message = w.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->textFormat();
        dynamic_cast<QMessageBox&>(w).button(QMessageBox::Ok)->click();
    });
    dialogs.message("The modification <b>arena</b> is not in /games/quake.");
    EXPECT_EQ(message, Qt::PlainText);

    QString prompt;
    Qt::TextFormat format = Qt::AutoText;
    WhenModal([&](QWidget& w) {
        auto* label = w.findChild<QLabel*>(QStringLiteral("prompt"));
        prompt = label->text();
        format = label->textFormat();
        // Closing the dialog without OK must give no text at all, rather than an empty one.
        dynamic_cast<QDialog&>(w).reject();
    });
    EXPECT_FALSE(dialogs.askText({"Password for <i>Frag</i>:", true}).has_value());
    EXPECT_EQ(prompt, "Password for <i>Frag</i>:");
    EXPECT_EQ(format, Qt::PlainText);
}

TEST(QtDialogs, TextEntryMasksAPasswordAndGivesOneLine) {
    gui::QtDialogs dialogs;
    struct Case {
        bool masked;
        QLineEdit::EchoMode echo;
    };
    for (const Case& c : {Case{true, QLineEdit::Password}, Case{false, QLineEdit::Normal}}) {
        QLineEdit::EchoMode echo = QLineEdit::NoEcho;
        QString title;
        WhenModal([&](QWidget& w) {
            title = w.windowTitle();
            auto* field = w.findChild<QLineEdit*>(QStringLiteral("text"));
            echo = field->echoMode();
            // The line feed and the carriage return each come back as one space, so the result
            // ends in a space.
            field->setText(QStringLiteral("pass\nword\r"));
            QTest::keyClick(field, Qt::Key_Return);
        });
        EXPECT_EQ(dialogs.askText({"Password for Frag:", c.masked}), "pass word ");
        EXPECT_EQ(echo, c.echo);
        EXPECT_EQ(title, "Fragdeck");
    }
}

class FileDialogTest : public testing::Test {
  protected:
    QTemporaryDir folder;
    gui::QtDialogs dialogs;
    FileDialogRequest request(FileDialogMode mode) const {
        FileDialogRequest r;
        r.mode = mode;
        r.title = "Save configuration as...";
        r.initialDirectory = folder.path().toStdString();
        r.filter = "Fragdeck configurations (*.fdc)|*.fdc|";
        // The extension comes as a pattern, so the dialog has to take fdc out of it before adding
        // it to a name.
        r.defaultExtension = "*.fdc";
        return r;
    }
};

TEST_F(FileDialogTest, SaveAppendsTheDefaultExtensionToATypedName) {
    QStringList filters;
    WhenModal([&](QWidget& w) {
        auto& dialog = dynamic_cast<QFileDialog&>(w);
        filters = dialog.nameFilters();
        // This field belongs to Qt's own dialog; a native one would have no widget to find.
        dialog.findChild<QLineEdit*>("fileNameEdit")->setText("ctf");
        // QFileDialog makes accept() protected, so the call goes through QDialog, where it is
        // public; being virtual, it still runs QFileDialog's version.
        static_cast<QDialog&>(dialog).accept();
    });
    const auto chosen = dialogs.chooseFile(request(FileDialogMode::Save));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, folder.filePath("ctf.fdc").toStdString());
    EXPECT_EQ(filters, QStringList{"Fragdeck configurations (*.fdc)"});
}

TEST_F(FileDialogTest, OpenReturnsTheChosenFileAndCancelNothing) {
    // The file to be opened has to exist; the temporary stream closes it at the end of this
    // statement.
    std::ofstream(folder.filePath("duel.fdc").toStdString()) << "x";
    WhenModal([&](QWidget& w) {
        auto& dialog = dynamic_cast<QFileDialog&>(w);
        dialog.selectFile(folder.filePath("duel.fdc"));
        static_cast<QDialog&>(dialog).accept();
    });
    EXPECT_EQ(dialogs.chooseFile(request(FileDialogMode::Open)),
              folder.filePath("duel.fdc").toStdString());

    WhenModal([](QWidget& w) { dynamic_cast<QFileDialog&>(w).reject(); });
    EXPECT_FALSE(dialogs.chooseFile(request(FileDialogMode::Open)).has_value());
}

TEST(QtDialogs, BusyPointerNests) {
    gui::QtDialogs dialogs;
    dialogs.beginBusy();
    dialogs.beginBusy();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Two begins need two ends: after the first end the wait cursor is still up.
    dialogs.endBusy();
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    dialogs.endBusy();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // An end without a begin must change nothing.
    dialogs.endBusy();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(QtTimers, FiresOnceUnlessStopped) {
    gui::QtTimers timers;
    int ticks = 0;
    timers.startOnce(5, [&] { ++ticks; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks == 1; }, 2000));
    QTest::qWait(30);
    EXPECT_EQ(ticks, 1);

    timers.startOnce(5, [&] { ++ticks; });
    // No event loop has run since the start, so the tick cannot have come before the stop.
    timers.stop();
    QTest::qWait(30);
    EXPECT_EQ(ticks, 1);
}

TEST(QtTimers, EachDelayRunsOnceBesideTheSplashTimer) {
    gui::QtTimers timers;
    std::vector<int> ran;
    // The splash delay is started first and is the longest, so the order 1, 2, 0 shows that the
    // two later delays replace neither it nor one another.
    timers.startOnce(40, [&] { ran.push_back(0); });
    timers.runAfter(20, [&] { ran.push_back(2); });
    timers.runAfter(5, [&] { ran.push_back(1); });
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran.size() == 3; }, 2000));
    QTest::qWait(60);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 0}));
}

void writeFile(const QString& path, const QByteArray& bytes) {
    std::ofstream(path.toStdString(), std::ios::binary) << bytes.toStdString();
}

TEST(QtPictures, ReadsWholePicturesOnly) {
    QTemporaryDir folder;
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(folder.filePath("pic.png")));
    QByteArray bitmap;
    QBuffer buffer(&bitmap);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "BMP"));
    writeFile(folder.filePath("whole.bmp"), bitmap);
    // A row takes 40 x 3 = 120 bytes, so the whole file has 54 + 40 x 120 = 4854 bytes: this copy
    // ends after the headers and the next one after 2427 bytes.
    writeFile(folder.filePath("header.bmp"), bitmap.left(54));  // no pixel data at all
    writeFile(folder.filePath("half.bmp"), bitmap.left(bitmap.size() / 2));
    writeFile(folder.filePath("notes.png"), "not a picture");

    PosixFileSystem files;
    gui::QtPictures pictures(files);
    const struct {
        const char* name;
        bool loads;
    } cases[] = {{"pic.png", true},   {"whole.bmp", true},  {"header.bmp", false},
                 {"half.bmp", false}, {"notes.png", false}, {"missing.png", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(pictures.canLoad(folder.filePath(c.name).toStdString()), c.loads) << c.name;
    }
    EXPECT_FALSE(pictures.canLoad(""));
    EXPECT_FALSE(pictures.canLoad(folder.path().toStdString()));
}

TEST(QtPictures, ANamedPipeIsRefusedWithoutWaitingForAWriter) {
    QTemporaryDir folder;
    const std::string pipe = folder.filePath("pic.bmp").toStdString();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    PosixFileSystem files;
    gui::QtPictures pictures(files);
    // Opening a pipe for reading normally blocks until a writer comes, so the call runs on another
    // thread and the test's own thread can give it five seconds.
    auto answer = std::async(std::launch::async, [&] { return pictures.canLoad(pipe); });
    const bool answered = answer.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!answered) {
        // Lets a reader that waits for a writer see the end of the pipe, so the test ends.
        ::close(::open(pipe.c_str(), O_WRONLY | O_NONBLOCK));
    }
    EXPECT_TRUE(answered);
    EXPECT_FALSE(answer.get());
}

TEST(QtBackgroundWork, WorkRunsOffTheWindowsThreadAndDoneBackOnIt) {
    gui::QtBackgroundWork work;
    const std::thread::id windowThread = std::this_thread::get_id();
    // Starts as the window's thread, so work that did not set it would fail the comparison below.
    std::thread::id workThread = windowThread;
    std::thread::id doneThread;
    bool done = false;
    work.run([&] { workThread = std::this_thread::get_id(); },
             [&] {
                 doneThread = std::this_thread::get_id();
                 done = true;
             });
    // qWaitFor runs the event loop that brings done back to this thread; a plain sleep would not
    // let it run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    EXPECT_NE(workThread, windowThread);
    EXPECT_EQ(doneThread, windowThread);
}

}  // namespace
}  // namespace fd::test
