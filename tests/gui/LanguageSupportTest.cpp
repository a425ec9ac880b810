// Tool > Language Support against the simulated terminal: the firmware level
// decides whether the user is asked first and in which form the file travels.

#include "GuiFixture.h"

#include "gui/CommandIds.h"
#include "ops/LanguageSupport.h"
#include "res/MessageIds.h"

#include <QDir>
#include <QFile>

namespace quendrel::test {
namespace {

class LanguageSupportTest : public GuiFixture {
protected:
    // A font file on the PC, chosen in the file dialog by the script.
    QString ChooseFont()
    {
        const QString path = dir_.filePath(QStringLiteral("@oemb-1.sft"));
        QFile font(path);
        EXPECT_TRUE(font.open(QIODevice::WriteOnly));
        font.write(QByteArray(1500, 'F'));
        scripted_.fileChoices.push_back(path);
        return path;
    }
    QString FontOnTerminal() const { return terminal_->RootDir() + QStringLiteral("/D/FONTS/@OEMB-1.SFT"); }
};

TEST_F(LanguageSupportTest, FirmwareFrom201SendsToTheFullPath)
{
    MakeFrame();
    sim::TerminalConfig config;
    config.firmwareLevel = 201;
    // The terminal calls a download to a full path (type 8) full: only that form reaches this answer.
    config.forcedReply[108] = 5;
    StartTerminal(config);
    ChooseFont();
    EXPECT_EQ(LanguageSupport(frame_->Core()).Run(), 5);
    EXPECT_TRUE(scripted_.QuestionIds().empty());
    EXPECT_EQ(scripted_.MessageIds(), (std::vector<int>{msg::kDiscDFull}));
    EXPECT_EQ(frame_->Core().busyWindow.busy, 0);
}

TEST_F(LanguageSupportTest, Firmware200SendsIntoTheFolderWithoutAsking)
{
    MakeFrame();
    sim::TerminalConfig config;
    config.firmwareLevel = 200;
    config.forcedReply[108] = 5;
    StartTerminal(config);
    const QString pc = ChooseFont();
    frame_->Execute(gui::kCmdLanguageSupport);
    EXPECT_TRUE(WaitIdle());
    EXPECT_TRUE(scripted_.QuestionIds().empty());
    ASSERT_EQ(scripted_.MessageIds(), (std::vector<int>{msg::kCopyOk}));
    EXPECT_EQ(scripted_.MessageTexts().front(), QStringLiteral("Copy %1 OK").arg(pc));
    EXPECT_TRUE(QFile::exists(FontOnTerminal()));
    EXPECT_EQ(frame_->Core().busyWindow.busy, 0);
}

TEST_F(LanguageSupportTest, OldFirmwareAsksFirstAndNoEndsQuietly)
{
    MakeFrame();
    sim::TerminalConfig config;
    config.firmwareLevel = 191;
    StartTerminal(config);
    ChooseFont();
    scripted_.answers.push_back(Answer::No);
    EXPECT_EQ(LanguageSupport(frame_->Core()).Run(), -1);
    EXPECT_EQ(scripted_.QuestionIds(), (std::vector<int>{msg::kOldFirmwareQuestion}));
    EXPECT_TRUE(scripted_.MessageIds().empty());
    EXPECT_FALSE(QFile::exists(FontOnTerminal()));
    EXPECT_EQ(frame_->Core().busyWindow.busy, 0);

    // Yes sends it the folder way.
    ChooseFont();
    scripted_.answers.push_back(Answer::Yes);
    EXPECT_EQ(LanguageSupport(frame_->Core()).Run(), 1);
    EXPECT_TRUE(QFile::exists(FontOnTerminal()));
}

TEST_F(LanguageSupportTest, ResultsBecomeTheirMessages)
{
    struct Case {
        int result, id;
    };
    for (const Case c : {Case{1, msg::kCopyOk}, Case{4, msg::kDiscDUnformatted}, Case{5, msg::kDiscDFull},
                         Case{11, msg::kDefragmentFirst}, Case{13, msg::kFileInUse}, Case{0, msg::kCopyFail},
                         Case{6, msg::kCopyFail}, Case{1000, msg::kCopyFail}})
        EXPECT_EQ(LanguageSupport::MessageIdFor(c.result), c.id) << c.result;
    EXPECT_EQ(LanguageSupport::TerminalPathFor(QStringLiteral("/home/u/@oemb-1.sft")),
              QStringLiteral("d:\\fonts\\@oemb-1.sft"));
}

TEST_F(LanguageSupportTest, NoFileChosenOrNoTerminalEndsBeforeAnything)
{
    MakeFrame();
    // Cancelled file dialog: nothing else happens.
    EXPECT_EQ(LanguageSupport(frame_->Core()).Run(), -1);
    EXPECT_TRUE(scripted_.MessageIds().empty());
    // A port that does not open: the connect guard has said so, and no more.
    settings_.serialDevice = dir_.filePath(QStringLiteral("no-such-tty"));
    ChooseFont();
    EXPECT_EQ(LanguageSupport(frame_->Core()).Run(), -1);
    ASSERT_FALSE(scripted_.MessageIds().empty());
    EXPECT_EQ(scripted_.MessageIds().back(), msg::kConnectFail);
    EXPECT_EQ(frame_->Core().busyWindow.busy, 0);
}

} // namespace
} // namespace quendrel::test
