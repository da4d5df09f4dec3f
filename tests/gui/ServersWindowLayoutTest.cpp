#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTest>

#include "ProgramFixture.h"
#include "engines/UdpSocket.h"
#include "gui/ColumnFit.h"
#include "gui/FindServers.h"
#include "gui/ServersWindow.h"
#include "platform/posix/PosixDatagrams.h"
#include "serverswindow/ServerColumns.h"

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
        // Favourites at a socket that never answers: rows enough for a scroll bar, and
        // nothing else is asked.
        PutFile(folder.at("LAN.DEF"), "");
        PutFile(folder.at("MASTERS.DEF"), "");
        std::string favourites;
        for (int i = 1; i <= 60; ++i) {
            favourites +=
                "1 127.0.0." + std::to_string(i) + ":" + std::to_string(silent.port()) + "\r\n";
        }
        PutFile(folder.at("FAVOURITES.DEF"), favourites);
        launcher.load();
        finder.open();
        window = finder.window();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    UdpSocket silent{"0.0.0.0"};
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

// What the lock column's heading, an icon that sorts nothing, needs: the icon and the margins.
int LockHeadingWidth(const QHeaderView& header) {
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    const int icon = header.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &header);
    return icon + 2 * margin;
}

// A list of the window, the column that shows a name and the room it keeps for one, and the
// column whose heading is an icon, if any.
struct ListWithAName {
    const char* list;
    int name;
    int nameCharacters;
    int icon;
};

void ExpectHeadingsWholeAndAName(const QTableView& list, const ListWithAName& expected,
                                 const std::string& label) {
    const QHeaderView* header = list.horizontalHeader();
    for (int i = 0; i < header->count(); ++i) {
        EXPECT_GE(header->sectionSize(i),
                  i == expected.icon ? LockHeadingWidth(*header) : header->sectionSizeHint(i))
            << expected.list << " heading " << i << " cut at " << label;
    }
    EXPECT_GE(header->sectionSize(expected.name),
              expected.nameCharacters * list.fontMetrics().averageCharWidth())
        << expected.list << " at " << label;
    EXPECT_LE(header->length(), header->viewport()->width()) << expected.list << " at " << label;
    EXPECT_FALSE(list.horizontalScrollBar()->isVisible()) << expected.list << " at " << label;
}

// Every heading of the lists whole and the lists' whole width shown: at the first size, on a
// screen of 800 by 600, at the size the window asks for on a larger one, and at the narrowest
// the player can make it. A server's and a player's name keep room for a name.
TEST_F(ServersWindowLayoutTest, TheListsHeadingsShowWholeWithRoomForTheName) {
    auto* servers = window->findChild<QTableView*>(QStringLiteral("servers"));
    ASSERT_NE(servers, nullptr);
    ASSERT_TRUE(servers->horizontalHeader()->isSortIndicatorShown());
    ASSERT_TRUE(QTest::qWaitFor([servers] { return servers->model()->rowCount() == 60; }));
    const std::vector<ListWithAName> lists{
        {"servers", static_cast<int>(ServerColumn::Name), 16, static_cast<int>(ServerColumn::Lock)},
        {"players", 0, 12, -1},
    };
    for (const QSize size : {window->size(), QSize(784, 552), QSize(980, 620), QSize(1, 1)}) {
        window->resize(size);
        QApplication::processEvents();
        const std::string label = std::to_string(window->width()) + " wide";
        ASSERT_TRUE(servers->verticalScrollBar()->isVisible()) << label;
        for (const ListWithAName& expected : lists) {
            auto* list = window->findChild<QTableView*>(QLatin1String(expected.list));
            ASSERT_NE(list, nullptr) << expected.list;
            ExpectHeadingsWholeAndAName(*list, expected, label);
        }
    }
}

struct FitCase {
    int room;
    std::vector<int> widths;  // the first and last give way, the middle one stretches
};

TEST(ColumnFit, TheOthersGiveWayInProportionUntilTheStretchingColumnHasItsLeast) {
    const std::vector<gui::ColumnRoom> columns{{40, 20}, {100, 60}, {60, 20}};
    const std::vector<FitCase> cases{
        {300, {40, 200, 60}},
        {160, {40, 60, 60}},
        // 20 to give of 60 that can be: a third of each one's 20 and 40, rounded on the sum.
        {140, {34, 60, 46}},
        {100, {20, 60, 20}},
        {50, {20, 60, 20}},
    };
    for (const FitCase& c : cases) {
        EXPECT_EQ(gui::FitColumns(columns, 1, c.room), c.widths) << c.room;
    }
}

}  // namespace
}  // namespace fd::test
