// Which resource paths stay inside their root, and whole-file reading.
#include <gtest/gtest.h>

#include <string>

#include "platform/ResourceStore.hpp"
#include "platform/TempFolder.hpp"

namespace Cubiclove {
namespace {

// Checks two helpers that stand between resource names and the disk. A table of paths runs through
// IsContainedPath, with the expected answer beside each path. ReadWholeFile is then tried on files
// written to a temporary folder, where an empty file must stay distinct from no file.
struct PathCase {
    std::string path;
    bool contained;
};

void PrintTo(const PathCase& c, std::ostream* os) {
    *os << '"' << c.path << '"';
}

class ContainedPathTest : public testing::TestWithParam<PathCase> {};

TEST_P(ContainedPathTest, ClassifiesPath) {
    EXPECT_EQ(IsContainedPath(GetParam().path), GetParam().contained) << "path: " << GetParam().path;
}

// A colon is refused after a single leading letter, as in "x:y", but accepted in "Dialogue/day:1".
// "a/b/.." is refused although it would resolve to "a". The two paths with a NUL give their
// length, 21 and 3, because a string made from a bare literal would stop at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Table, ContainedPathTest,
    testing::Values(
        // Inside.
        PathCase{"Dialogue/story", true}, PathCase{"Characters/세라_happy", true},
        PathCase{"CG/초아 고백", true}, PathCase{"SE/se_click", true}, PathCase{"story", true},
        PathCase{"a/./b", true}, PathCase{"..name", true}, PathCase{"name..", true}, PathCase{"a/...", true},
        PathCase{"Dialogue/day:1", true},
        // Outside or not a path at all.
        PathCase{"", false}, PathCase{"..", false}, PathCase{"../secret", false},
        PathCase{"Characters/../../secret", false}, PathCase{"a/b/..", false}, PathCase{"/etc/passwd", false},
        PathCase{"//server/share", false}, PathCase{"..\\secret", false}, PathCase{"a\\..\\..\\b", false},
        PathCase{"\\Windows\\win.ini", false}, PathCase{"C:/Windows", false}, PathCase{"c:secret", false},
        PathCase{"x:y", false}, PathCase{std::string("Characters/a\0/../../x", 21), false},
        PathCase{std::string("a\0b", 3), false}));

TEST(ReadWholeFileTest, KeepsEveryByteAsWritten) {
    TempFolder folder;
    static constexpr char raw[] = "line\r\n\0\xff\xfe 세라\n";
    // The length leaves out only the literal's terminator and keeps the NUL in the middle. Reading
    // in text mode could change the \r\n on some platforms.
    const std::string bytes(raw, sizeof raw - 1);
    const auto file = folder.Write("data.bin", bytes);
    EXPECT_EQ(ReadWholeFile(file), bytes);
}

TEST(ReadWholeFileTest, EmptyFileIsEmptyTextNotNothing) {
    TempFolder folder;
    EXPECT_EQ(ReadWholeFile(folder.Write("empty.txt", "")), std::string());
}

TEST(ReadWholeFileTest, MissingFileOrFolderGivesNothing) {
    TempFolder folder;
    EXPECT_EQ(ReadWholeFile(folder / "missing.txt"), std::nullopt);
    EXPECT_EQ(ReadWholeFile(folder.path), std::nullopt);
}

}  // namespace
}  // namespace Cubiclove
