/*
 * Checks that the program icon offers exactly four square sizes and gives a pixmap of the full
 * size for each.
 */
#include <gtest/gtest.h>

#include <QList>
#include <QPixmap>
#include <QSize>

#include "ProgramIcon.h"

namespace fd {
namespace {

TEST(ProgramIconTest, HoldsTheSizesOfTitleBarsAndTaskBarsEachDrawnWhole) {
    const QIcon icon = ProgramIcon();
    QList<QSize> sizes = icon.availableSizes();
    // Sorted by width, since the comparison below depends on the order.
    std::sort(sizes.begin(), sizes.end(),
              [](const QSize& a, const QSize& b) { return a.width() < b.width(); });
    EXPECT_EQ(sizes, (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}}));
    for (const QSize& size : sizes)
        EXPECT_EQ(icon.pixmap(size).size(), size);
}

}  // namespace
}  // namespace fd
