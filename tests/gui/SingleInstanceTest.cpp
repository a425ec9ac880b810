// One window per profile: a second start on the same profile hands over its
// --simulator and ends, and the first window comes forward with it; a start on
// another profile is a window of its own.

#include "gui/frame/SingleInstance.h"
#include "gui/SimulatorPort.h"
#include "gui/frame/GuiStartup.h"
#include "gui/frame/MainFrame.h"
#include "support/ScriptedPrompts.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace quendrel::test {
namespace {

using namespace quendrel::gui;

class SingleInstanceTest : public ::testing::Test {
protected:
    std::unique_ptr<GuiSession> StartHere(const QString& profile)
    {
        StartupOptions options;
        options.profile = profile;
        options.companion = dir_.filePath(QStringLiteral("Praxton"));
        options.dialogs = &scripted_;
        options.trayAvailable = false;
        options.show = false;
        QString error;
        auto session = StartGui(options, &error);
        EXPECT_NE(session, nullptr) << error.toStdString();
        return session;
    }
    // The window program started as a second process; its exit status, or -1
    // when it did not end in time. The event loop runs meanwhile, so the
    // window of this process can answer it.
    int StartAnother(const QStringList& arguments)
    {
        QProcess other;
        other.setProcessChannelMode(QProcess::ForwardedChannels);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        other.setProcessEnvironment(env);
        other.start(QStringLiteral(QUENDREL_GUI_PATH), arguments);
        if (!other.waitForStarted(10000))
            return -1;
        if (!QTest::qWaitFor([&] { return other.state() == QProcess::NotRunning; }, 20000)) {
            other.kill();
            other.waitForFinished();
            return -1;
        }
        return other.exitStatus() == QProcess::NormalExit ? other.exitCode() : -1;
    }
    QString Profile(const char* name) const { return dir_.filePath(QLatin1String(name)); }

    QTemporaryDir dir_;
    ScriptedPrompts scripted_;
};

TEST_F(SingleInstanceTest, ASecondStartOnTheProfileBringsTheFirstForwardWithItsSimulator)
{
    auto first = StartHere(Profile("profile.ini"));
    ASSERT_NE(first, nullptr);
    first->frame->hide();
    ASSERT_FALSE(first->simulator->Running());

    EXPECT_EQ(StartAnother({QStringLiteral("--profile"), Profile("profile.ini"), QStringLiteral("--simulator")}), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->frame->isVisible(); }, 5000));
    EXPECT_TRUE(first->simulator->Running());
    EXPECT_EQ(first->settings.serialDevice, first->simulator->DevicePath());
}

TEST_F(SingleInstanceTest, ProfilesOfTheirOwnAreWindowsOfTheirOwn)
{
    auto first = StartHere(Profile("one.ini"));
    ASSERT_NE(first, nullptr);
    SingleInstance other(Profile("two.ini"));
    EXPECT_FALSE(other.HandOverOrListen({}, 1000));
    EXPECT_TRUE(other.Listening());
    // The same file named another way is the same profile.
    EXPECT_EQ(SingleInstance::ServerNameFor(Profile("one.ini")),
              SingleInstance::ServerNameFor(dir_.path() + QStringLiteral("/./one.ini")));
    EXPECT_NE(SingleInstance::ServerNameFor(Profile("one.ini")), SingleInstance::ServerNameFor(Profile("two.ini")));
}

} // namespace
} // namespace quendrel::test
