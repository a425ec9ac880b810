// The line-end filter of received files and how they are written to the PC.

#include "ops/transfer/ReceivedDataCopy.h"
#include "support/PcFiles.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quendrel {
namespace {

// Checks the line-end filter on byte arrays and then the copying of whole files in both receive
// modes. The table tests pass each input through CopyReceivedData into a memory buffer. The file
// tests write real files into a temporary folder, call CopyReceivedFile and read the target back,
// including after failures, when the target must be unchanged.
struct FilterCase {
    const char* what;
    QByteArray in;
    // True keeps the CR of a CR LF pair and false drops it. The next flag does the same for the
    // LF.
    bool cr;
    bool lf;
    QByteArray out;
};

// Lets GoogleTest print a row by its description instead of its bytes.
void PrintTo(const FilterCase& c, std::ostream* os)
{
    *os << c.what;
}

class LineEndFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(LineEndFilter, AffectsOnlyCrLfPairs)
{
    const FilterCase& c = GetParam();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(CopyReceivedData(c.in, buffer, {c.cr, c.lf}));
    EXPECT_EQ(buffer.data(), c.out) << c.what;
}

// Neighbours are judged in the input, not in what is left of it. With CR off, "\r\r\n" loses only
// the second CR, the one directly before the LF, and the result "\r\n" is not filtered again. With
// both off, "\r\n\n" loses its pair, and the last LF stays because an LF precedes it.
INSTANTIATE_TEST_SUITE_P(Cases, LineEndFilter,
                         ::testing::Values(FilterCase{"both kept", "A\r\nB\r\n", true, true, "A\r\nB\r\n"},
                                           FilterCase{"CR dropped", "A\r\nB\r\n", false, true, "A\nB\n"},
                                           FilterCase{"LF dropped", "A\r\nB\r\n", true, false, "A\rB\r"},
                                           FilterCase{"both dropped", "A\r\nB\r\n", false, false, "AB"},
                                           FilterCase{"lone LF kept with LF off", "A\nB", false, false, "A\nB"},
                                           FilterCase{"lone CR kept with CR off", "A\rB", false, false, "A\rB"},
                                           FilterCase{"CR at the end", "AB\r", false, false, "AB\r"},
                                           FilterCase{"CR CR LF with CR off", "\r\r\n", false, true, "\r\n"},
                                           FilterCase{"CR CR LF with LF off", "\r\r\n", true, false, "\r\r"},
                                           FilterCase{"neighbours come from the input", "\r\n\n", false, false, "\n"},
                                           FilterCase{"empty", "", false, false, ""}),
                         [](const ::testing::TestParamInfo<FilterCase>& param) {
                             return "case" + std::to_string(param.index);
                         });

class ReceivedFile : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running without a folder.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString Write(const QString& name, const QByteArray& bytes)
    {
        return test::WritePcFile(QDir(dir_.path()), name, bytes);
    }
    static QByteArray Read(const QString& path)
    {
        QFile f(path);
        // The marker tells a file that cannot be opened from one that is merely empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QTemporaryDir dir_;
};

TEST_F(ReceivedFile, AppendKeepsTheOldContentAndOverwriteReplacesIt)
{
    // The new content is shorter than the old on purpose: an overwrite that did not truncate would
    // leave 90 of the old bytes behind the 10 new ones.
    const QString in = Write(QStringLiteral("in.tmp"), QByteArray(10, 'n'));
    const QString appended = Write(QStringLiteral("a.txt"), QByteArray(100, 'o'));
    const QString replaced = Write(QStringLiteral("r.txt"), QByteArray(100, 'o'));
    ASSERT_TRUE(CopyReceivedFile(in, appended, ReceiveMode::Append, {}));
    ASSERT_TRUE(CopyReceivedFile(in, replaced, ReceiveMode::NewOverwrite, {}));
    EXPECT_EQ(Read(appended), QByteArray(100, 'o') + QByteArray(10, 'n'));
    EXPECT_EQ(Read(replaced), QByteArray(10, 'n'));
}

TEST_F(ReceivedFile, BothModesCreateAMissingFile)
{
    const QString in = Write(QStringLiteral("in.tmp"), "A\r\nB\r\n");
    // The two calls use opposite filter settings, so they also show that the filter works in
    // either mode.
    ASSERT_TRUE(CopyReceivedFile(in, dir_.filePath(QStringLiteral("new1.txt")), ReceiveMode::Append, {false, true}));
    ASSERT_TRUE(
        CopyReceivedFile(in, dir_.filePath(QStringLiteral("new2.txt")), ReceiveMode::NewOverwrite, {true, false}));
    EXPECT_EQ(Read(dir_.filePath(QStringLiteral("new1.txt"))), QByteArray("A\nB\n"));
    EXPECT_EQ(Read(dir_.filePath(QStringLiteral("new2.txt"))), QByteArray("A\rB\r"));
}

TEST_F(ReceivedFile, FailuresLeaveTheTargetAsItWas)
{
    const QString target = Write(QStringLiteral("keep.txt"), "old");
    QString error;
    // The source is missing, so the target must not be truncated before the source has been
    // opened.
    EXPECT_FALSE(
        CopyReceivedFile(dir_.filePath(QStringLiteral("absent.tmp")), target, ReceiveMode::NewOverwrite, {}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Read(target), QByteArray("old"));

    const QString in = Write(QStringLiteral("in.tmp"), "new");
    const QString intoMissingFolder = dir_.filePath(QStringLiteral("no/such/folder/x.txt"));
    // Missing folders are not created on the way; the copy fails in both modes.
    EXPECT_FALSE(CopyReceivedFile(in, intoMissingFolder, ReceiveMode::Append, {}));
    EXPECT_FALSE(CopyReceivedFile(in, intoMissingFolder, ReceiveMode::NewOverwrite, {}));
    EXPECT_FALSE(QFile::exists(intoMissingFolder));
}

TEST_F(ReceivedFile, AWriteThatFailsIsReported)
{
    // /dev/full accepts an open and fails every write: the classic full disk.
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full here";
    const QString in = Write(QStringLiteral("in.tmp"), "data");
    // Four bytes can sit in a write buffer after write() has returned, so the error may show only
    // when they are flushed. Success must not be reported before that.
    EXPECT_FALSE(CopyReceivedFile(in, QStringLiteral("/dev/full"), ReceiveMode::Append, {}));
}

} // namespace
} // namespace quendrel
