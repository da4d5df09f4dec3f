/*
 * Writes server filters to FILTERS.DEF and reads them back, checking the bytes as well as the
 * values. The file has six lines: the text as it stands, then four switches as 0 or 1 and a
 * number, each between blanks. The fixture makes just the folder, so each test starts without the
 * file.
 */
#include "serverswindow/FiltersFile.h"

#include <gtest/gtest.h>

#include "support/MemoryFileSystem.h"

namespace fd::test {
namespace {

const char* kFolder = "C:\\Games\\Quake\\Fragdeck";
const char* kPath = "C:\\Games\\Quake\\Fragdeck\\FILTERS.DEF";

class FiltersFileTest : public testing::Test {
  protected:
    FiltersFileTest() { files.addFolder(kFolder); }
    MemoryFileSystem files;
};

TEST_F(FiltersFileTest, WritesOneLineAFilterAndReadsThemBack) {
    const ServerFilters filters{"red arena", true, false, true, false, 150};
    ASSERT_TRUE(WriteFiltersFile(files, kFolder, filters));
    EXPECT_EQ(files.contents(kPath), "red arena\r\n 1 \r\n 0 \r\n 1 \r\n 0 \r\n 150 \r\n");
    EXPECT_EQ(ReadFiltersFile(files, kFolder), filters);

    // A line break in the text would move the lines after it.
    ASSERT_TRUE(WriteFiltersFile(files, kFolder, {"dm\r\n4", false, true, false, true, 0}));
    // The \r and the \n become a blank each, hence the two blanks, and the file still has six
    // lines.
    EXPECT_EQ(files.contents(kPath), "dm  4\r\n 0 \r\n 1 \r\n 0 \r\n 1 \r\n 0 \r\n");
}

TEST_F(FiltersFileTest, AMissingFileOrLineOrAValueThatDoesNotReadKeepsItsDefault) {
    EXPECT_EQ(ReadFiltersFile(files, kFolder), ServerFilters());
    // Each line is judged by itself: 2, yes and -1 leave their switches false, 10000 and -5 leave
    // the number at 0, 12.4 is read as 12, and a seventh line is ignored.
    const struct {
        const char* file;
        ServerFilters read;
    } cases[] = {
        {"", {}},
        {"  grunt  \n 1 \n", {"  grunt  ", true, false, false, false, 0}},
        {"\r\n1\r\n0\r\n1\r\n1\r\n25", {"", true, false, true, true, 25}},
        {"x\r\n 2 \r\n yes \r\n -1 \r\n\r\n 10000 \r\n", {"x", false, false, false, false, 0}},
        {"x\r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n 12.4 \r\nmore\r\n", {"x", true, true, true, true, 12}},
        {"x\r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n -5 \r\n", {"x", false, false, false, false, 0}},
    };
    for (const auto& c : cases) {
        files.addFile(kPath, c.file);
        EXPECT_EQ(ReadFiltersFile(files, kFolder), c.read) << c.file;
    }
}

}  // namespace
}  // namespace fd::test
