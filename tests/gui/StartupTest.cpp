// The window program's start: project mode when the companion's Praxset.ini
// was read, remote mode otherwise, the title with the version, and the
// interface language reaching Qt's own buttons.

#include "DialogRobot.h"
#include "gui/FrameStatusBar.h"
#include "gui/GuiPrompts.h"
#include "gui/GuiStartup.h"
#include "gui/MainFrame.h"
#include "res/InterfaceLanguage.h"
#include "res/Strings.h"
#include "support/ScriptedPrompts.h"

#include <QAbstractButton>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quendrel::test {
namespace {

using namespace quendrel::gui;

class StartupTest : public ::testing::Test {
protected:
    std::unique_ptr<GuiSession> Start(bool withPraxset, int languageCode = 0)
    {
        EXPECT_TRUE(dir_.isValid());
        if (languageCode != 0) {
            QFile profile(dir_.filePath(QStringLiteral("profile.ini")));
            EXPECT_TRUE(profile.open(QIODevice::WriteOnly));
            profile.write(QStringLiteral("[PATH]\nLANGUAGE=%1\n").arg(languageCode).toUtf8());
        }
        const QString companion = dir_.filePath(QStringLiteral("Praxton"));
        EXPECT_TRUE(QDir().mkpath(companion));
        if (withPraxset) {
            QFile ini(companion + QStringLiteral("/Praxset.ini"));
            EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write("[Praxton]=C:\\Work\\demo.ini\r\n");
        }
        StartupOptions options;
        options.profile = dir_.filePath(QStringLiteral("profile.ini"));
        options.companion = companion;
        options.dialogs = &scripted_;
        options.trayAvailable = false;
        options.show = false;
        QString error;
        auto session = StartGui(options, &error);
        EXPECT_NE(session, nullptr) << error.toStdString();
        return session;
    }

    QTemporaryDir dir_;
    ScriptedPrompts scripted_;
};

TEST_F(StartupTest, CompanionProjectFileStartsInProjectMode)
{
    auto session = Start(true);
    ASSERT_NE(session, nullptr);
    EXPECT_FALSE(session->frame->InRemoteMode());
    EXPECT_EQ(session->companion.companionProjectPath, QStringLiteral("C:\\Work\\demo.ini"));
    EXPECT_EQ(session->frame->windowTitle(), QStringLiteral("Quendrel 2.20"));
}

TEST_F(StartupTest, WithoutItTheProgramStartsInRemoteMode)
{
    auto session = Start(false);
    ASSERT_NE(session, nullptr);
    EXPECT_TRUE(session->frame->InRemoteMode());
    EXPECT_EQ(session->frame->windowTitle(), QStringLiteral("Quendrel 2.20"));
}

TEST_F(StartupTest, APolishStartShowsQtsStandardButtonsInPolish)
{
    const QString qtPolish =
        QtTranslationsFolder() + QStringLiteral("/") + QtTranslationName(kLanguagePolish) + QStringLiteral(".qm");
    if (!QFile::exists(qtPolish))
        GTEST_SKIP() << "Qt's own translations are not installed (" << qtPolish.toStdString()
                     << "; Debian package qt6-translations-l10n, see scripts/install-deps.sh)";
    auto session = Start(false, 4);
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->frame->StatusPanes()->Text(), QStringLiteral("Gotowy"));

    QStringList buttons;
    OnDialog<QMessageBox>([&](QMessageBox& box) {
        for (QAbstractButton* b : box.buttons())
            buttons << b->text().remove(QLatin1Char('&'));
        box.button(QMessageBox::No)->click();
    });
    const Answer answer = session->guiPrompts->Ask(Msg(msg::kConnectFail), Buttons::YesNoCancel);
    EXPECT_EQ(answer, Answer::No);
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("Anuluj"), QStringLiteral("Nie"), QStringLiteral("Tak")}));
}

TEST(StartupArgumentsTest, OptionsAndMistakes)
{
    QString error;
    const StartupOptions o =
        ParseArguments({"--profile", "/tmp/p.ini", "--simulator", "--companion", "/opt/P"}, &error);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(o.profile, QStringLiteral("/tmp/p.ini"));
    EXPECT_EQ(o.companion, QStringLiteral("/opt/P"));
    EXPECT_TRUE(o.simulator);
    for (const QStringList& bad : {QStringList{"--profile"}, QStringList{"--bogus"}}) {
        error.clear();
        ParseArguments(bad, &error);
        EXPECT_FALSE(error.isEmpty()) << bad.join(' ').toStdString();
    }
}

} // namespace
} // namespace quendrel::test
