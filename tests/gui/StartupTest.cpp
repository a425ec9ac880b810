// The window program's start: project mode when the companion's Praxset.ini
// was read, remote mode otherwise, and the title with the version.

#include "gui/GuiStartup.h"
#include "gui/MainFrame.h"
#include "support/ScriptedPrompts.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quendrel::test {
namespace {

using namespace quendrel::gui;

class StartupTest : public ::testing::Test {
protected:
    std::unique_ptr<GuiSession> Start(bool withPraxset)
    {
        EXPECT_TRUE(dir_.isValid());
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
