#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>

#include "ProgramFixture.h"
#include "gui/FindServers.h"
#include "gui/ServersWindow.h"
#include "platform/posix/PosixDatagrams.h"

namespace fd::test {
namespace {

// The room a screen of 1920 by 1080 pixels at twice the size leaves beside a window manager's
// frame: the window must open whole within it.
const QSize kSmallScreenRoom(960 - 16, 540 - 48);

// A part the window lays out itself, not one inside a list, a spin box or a line edit.
bool IsOwnPart(const QWidget& part, const QWidget& window) {
    for (const QWidget* w = part.parentWidget(); w != nullptr && w != &window;
         w = w->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(w) != nullptr ||
            qobject_cast<const QAbstractSpinBox*>(w) != nullptr ||
            qobject_cast<const QLineEdit*>(w) != nullptr) {
            return false;
        }
    }
    return part.isVisibleTo(&window) && part.parentWidget() != nullptr &&
           (qobject_cast<const QAbstractButton*>(&part) != nullptr ||
            qobject_cast<const QLabel*>(&part) != nullptr ||
            qobject_cast<const QLineEdit*>(&part) != nullptr ||
            qobject_cast<const QAbstractSpinBox*>(&part) != nullptr ||
            qobject_cast<const QAbstractItemView*>(&part) != nullptr ||
            qobject_cast<const QProgressBar*>(&part) != nullptr);
}

std::string Describe(const QWidget& part) {
    std::string text = part.metaObject()->className();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&part)) {
        text += " " + button->text().toStdString();
    } else if (const auto* label = qobject_cast<const QLabel*>(&part)) {
        text += " " + label->text().toStdString();
    }
    return text;
}

class ServersWindowLayoutTest : public ProgramTest {
  protected:
    void SetUp() override {
        PutFile(folder.at("SETTINGS.DEF"), "/nowhere/quake\r\n" + folder.path() +
                                               "\r\n 0 \r\n 1 \r\n 0 \r\n/nowhere/quake2\r\n 0 "
                                               "\r\nCommandline.txt\r\n");
        // Nothing to ask: the window is looked at, not filled.
        PutFile(folder.at("LAN.DEF"), "");
        PutFile(folder.at("MASTERS.DEF"), "");
        launcher.load();
        finder.open();
        window = finder.window();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    PosixDatagrams datagrams;
    gui::FindServers finder{forms, launcher.services(), launcher.maps(), datagrams, view};
    gui::ServersWindow* window = nullptr;
};

TEST_F(ServersWindowLayoutTest, EveryPartShowsWholeWithinTheWindowInTheProgramsFont) {
    EXPECT_TRUE(window->minimumSizeHint().boundedTo(kSmallScreenRoom) == window->minimumSizeHint())
        << window->minimumSizeHint().width() << "x" << window->minimumSizeHint().height();
    const QRect room = window->rect().adjusted(8, 8, -8, -8);
    std::vector<std::pair<const QWidget*, QRect>> parts;
    for (const QWidget* part : window->findChildren<QWidget*>()) {
        if (!IsOwnPart(*part, *window)) {
            continue;
        }
        const QRect at(part->mapTo(window, QPoint()), part->size());
        EXPECT_TRUE(room.contains(at)) << "at the edge: " << Describe(*part);
        EXPECT_GE(part->width(), part->minimumSizeHint().width()) << "cut: " << Describe(*part);
        if (qobject_cast<const QAbstractButton*>(part) != nullptr ||
            qobject_cast<const QLabel*>(part) != nullptr) {
            EXPECT_GE(part->width(), part->sizeHint().width()) << "cut: " << Describe(*part);
        }
        EXPECT_EQ(QFontInfo(part->font()).family(), QFontInfo(QApplication::font()).family())
            << Describe(*part);
        EXPECT_EQ(part->font().pointSizeF(), QApplication::font().pointSizeF()) << Describe(*part);
        parts.emplace_back(part, at);
    }
    EXPECT_GT(parts.size(), 15u);
    for (size_t i = 0; i < parts.size(); ++i) {
        for (size_t j = i + 1; j < parts.size(); ++j) {
            EXPECT_FALSE(parts[i].second.intersects(parts[j].second))
                << Describe(*parts[i].first) << " overlaps " << Describe(*parts[j].first);
        }
    }
}

}  // namespace
}  // namespace fd::test
