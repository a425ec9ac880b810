// Project files as the companion writes them: which value each key yields.

#include "ops/project/ProjectFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quendrel {
namespace {

// Feeds small project texts through ParseProjectText and compares the resulting ProjectRecord and
// its caption with a table of expected values. Each ParseCase row becomes one test instance.
// Together the rows show that a key is found as plain text wherever it first occurs and that its
// value runs unchanged to the line end. The separate tests below cover the limit on numbered keys,
// reading from disk and comparing projects by file name.
struct ParseCase {
    const char* what;
    QByteArray text;
    QString program;
    // Counts from 0 while the keys count from 1, so Lookup2 is entry 1 and Lookup10 is entry 9.
    int lookupIndex; // which lookupFiles entry to check (-1: none)
    QString lookup;
    QString caption;
};

// GoogleTest finds this through the namespace of ParseCase, so it must stay beside the type.
// Without it a failing case would be reported as raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << c.what;
}

class ProjectParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ProjectParse, YieldsTheValuesOfTheFirstOccurrences)
{
    const ParseCase& c = GetParam();
    const ProjectRecord r = ParseProjectText(c.text);
    // Holds for each row, even the one whose text contains no key at all.
    EXPECT_EQ(r.inUse, 1);
    EXPECT_EQ(r.program, c.program);
    if (c.lookupIndex >= 0) {
        EXPECT_EQ(r.lookupFiles[static_cast<std::size_t>(c.lookupIndex)], c.lookup);
    }
    EXPECT_EQ(ProjectCaption(r), c.caption);
}

// In "OldProgram=old.tzp" the text "Program=" starts at the fourth character, so old.tzp wins over
// the exact key on the next line. "Lookup1=" does not occur in "Lookup10=", because a 0 follows
// the 1. The instances are named by index, since test names may not contain the blanks used in the
// descriptions.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectParse,
    ::testing::Values(
        ParseCase{"last line without a line end", "Program=C:\\Apps\\stock.tzp\r\nLookup2=C:\\Apps\\items.txt",
                  "C:\\Apps\\stock.tzp", 1, "C:\\Apps\\items.txt", "Project:stock.tzp"},
        ParseCase{"the equals sign is part of the key", "Lookup10=a.txt\r\n", "", 9, "a.txt", "Project:"},
        ParseCase{"Lookup1 is not found inside Lookup10", "Lookup10=a.txt\r\n", "", 0, "", "Project:"},
        ParseCase{"first occurrence wins", "Program=first.tzp\r\nProgram=second.tzp\r\n", "first.tzp", -1, "",
                  "Project:first.tzp"},
        ParseCase{"blanks and quotes stay", "Program= \"a b.tzp\" \r\n", " \"a b.tzp\" ", -1, "",
                  "Project: \"a b.tzp\" "},
        ParseCase{"section header changes nothing", "[Project]\r\nProgram=x\\demo.tzp\r\n", "x\\demo.tzp", -1, "",
                  "Project:demo.tzp"},
        ParseCase{"no backslash: shown whole", "Program=demo.tzp\r\n", "demo.tzp", -1, "", "Project:demo.tzp"},
        ParseCase{"a Linux path is cut at its slash", "Program=/home/u/apps/stock.tzp\r\n", "/home/u/apps/stock.tzp",
                  -1, "", "Project:stock.tzp"},
        ParseCase{"key inside a longer key", "OldProgram=old.tzp\r\nProgram=new.tzp\r\n", "old.tzp", -1, "",
                  "Project:old.tzp"},
        ParseCase{"a bare LF ends a value as CR LF does", "Program=a.tzp\nLookup1=b.txt\n", "a.tzp", 0, "b.txt",
                  "Project:a.tzp"},
        ParseCase{"LF and CR LF lines mixed", "Lookup1=b.txt\r\nProgram=a.tzp\nX=1", "a.tzp", 0, "b.txt",
                  "Project:a.tzp"},
        ParseCase{"a file without keys", "; nothing here\r\n", "", 0, "", "Project:"}),
    [](const ::testing::TestParamInfo<ParseCase>& param) { return "case" + std::to_string(param.index); });

TEST(ProjectFile, KeysBeyondTwentyAreNeverRead)
{
    // DataFile20 sits in the same text to show that the limit includes 20, which is stored at
    // index 19.
    const ProjectRecord r = ParseProjectText("Lookup21=x.txt\r\nDataFile21=y.txt\r\nDataFile20=z.txt\r\n");
    for (const QString& v : r.lookupFiles)
        EXPECT_TRUE(v.isEmpty());
    EXPECT_EQ(r.dataFiles[19], QStringLiteral("z.txt"));
    // Entry 1 must stay empty too: DataFile2 is not found inside DataFile20 or DataFile21.
    for (int i = 0; i < 19; ++i)
        EXPECT_TRUE(r.dataFiles[static_cast<std::size_t>(i)].isEmpty()) << i;
}

TEST(ProjectFile, ReadsAFileAndReportsOneThatCannotBeOpened)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("p.ini"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Program=C:\\P\\stock.tzp\r\nSysFont=s.fnt\r\nUserFont=u.fnt\r\nDataFile3=d3.txt\r\n");
    // QFile buffers its writes, so the file has to be closed before ReadProjectFile opens it by
    // path.
    f.close();

    const auto r = ReadProjectFile(path);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->sysFont, QStringLiteral("s.fnt"));
    EXPECT_EQ(r->userFont, QStringLiteral("u.fnt"));
    EXPECT_EQ(r->dataFiles[2], QStringLiteral("d3.txt"));
    EXPECT_FALSE(ReadProjectFile(dir.filePath(QStringLiteral("missing.ini"))).has_value());
}

TEST(ProjectFile, SameProjectIsDecidedByTheProgramsFileName)
{
    ProjectRecord a, b, c;
    a.program = QStringLiteral("C:\\One\\stock.tzp");
    b.program = QStringLiteral("D:\\Two\\stock.tzp");
    // Differs from a only in the capital S, so the comparison of names is case-sensitive, while
    // the differing folders of a and b do not count.
    c.program = QStringLiteral("C:\\One\\Stock.tzp");
    EXPECT_TRUE(IsSameProject(a, b));
    EXPECT_FALSE(IsSameProject(a, c));
}

TEST(ProjectFile, FileNamePartCutsAtEitherSeparator)
{
    EXPECT_EQ(FileNamePart(QStringLiteral("C:\\Work\\ITEMS.TXT")), QStringLiteral("ITEMS.TXT"));
    EXPECT_EQ(FileNamePart(QStringLiteral("/srv/data/ITEMS.TXT")), QStringLiteral("ITEMS.TXT"));
    EXPECT_EQ(FileNamePart(QStringLiteral("ITEMS.TXT")), QStringLiteral("ITEMS.TXT"));
    // A path that ends in a separator has an empty name part.
    EXPECT_EQ(FileNamePart(QStringLiteral("C:\\Work\\")), QString());
}

} // namespace
} // namespace quendrel
