// The port's lock against other serial programs: the UUCP lock file in the
// form picocom, minicom and the UUCP tools write, and the hand-over of the
// open line at a reopen.

#include "link/PortLock.h"
#include "base/AppSettings.h"
#include "link/CradlePort.h"
#include "support/PtyPair.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

using namespace quendrel;

namespace {

QByteArray Content(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void Write(const QString& path, const QByteArray& content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

class PortLockFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.IsValid());
        lockFile = PortLock::LockFilePath(pty.SlavePath());
        if (lockFile.isEmpty())
            GTEST_SKIP() << "no lock folder to write to";
        // Another serial program, alive for the test's length.
        other.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        ASSERT_TRUE(other.waitForStarted());
    }
    void TearDown() override
    {
        other.kill();
        other.waitForFinished();
        if (!lockFile.isEmpty())
            QFile::remove(lockFile);
    }
    AppSettings Settings() const
    {
        AppSettings s;
        s.serialDevice = pty.SlavePath();
        return s;
    }
    pid_t OtherPid() const { return static_cast<pid_t>(other.processId()); }

    test::PtyPair pty;
    QString lockFile;
    QProcess other;
};

TEST_F(PortLockFile, ALiveProcessKeepsItsLockAndIsNamed)
{
    const pid_t pid = OtherPid();
    std::int32_t binary = pid;
    const QByteArray forms[] = {
        PortLock::LockFileContent(pid),                                    // "      4711\n"
        QByteArray::number(pid) + "\n",                                    // without the padding
        QByteArray(reinterpret_cast<const char*>(&binary), sizeof binary), // the older binary form
    };
    for (const QByteArray& form : forms) {
        Write(lockFile, form);
        CCradlePort port(Settings());
        EXPECT_EQ(port.OpenConnection(), 0);
        // The holder is named by its process (and its name, once it has one).
        EXPECT_TRUE(port.OpenError().contains(QStringLiteral("in use by another program (")) &&
                    port.OpenError().contains(QStringLiteral(", process %1)").arg(pid)))
            << port.OpenError().toStdString();
        EXPECT_EQ(Content(lockFile), form) << "the live process's lock was touched";
    }
}

TEST_F(PortLockFile, ALockWhoseProcessIsGoneIsTakenOver)
{
    const QByteArray forms[] = {PortLock::LockFileContent(99999999), QByteArray("garbage")};
    for (const QByteArray& form : forms) {
        Write(lockFile, form);
        // A lock without an id is stale only once it is old.
        QFile f(lockFile);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
        f.close();
        {
            CCradlePort port(Settings());
            ASSERT_EQ(port.OpenConnection(), 1) << port.OpenError().toStdString();
            EXPECT_EQ(Content(lockFile), PortLock::LockFileContent(::getpid()));
            EXPECT_EQ(Content(lockFile).size(), 11);
        }
        EXPECT_FALSE(QFile::exists(lockFile)) << "our lock outlived the port";
    }
}

// Another program that removed our lock (a minicom judging it stale) and took
// the port keeps its own lock when we close.
TEST_F(PortLockFile, ClosingRemovesOnlyOurOwnLock)
{
    CCradlePort port(Settings());
    ASSERT_EQ(port.OpenConnection(), 1);
    Write(lockFile, PortLock::LockFileContent(OtherPid()));
    port.CloseConnection();
    EXPECT_EQ(Content(lockFile), PortLock::LockFileContent(OtherPid()));
}

// A reopen (the second open of every connect, each speed change) hands the
// open line to the new transport: at no moment may another program take it.
TEST_F(PortLockFile, AReopenLeavesNoMomentWhenThePortIsFree)
{
    auto port = std::make_unique<CCradlePort>(Settings());
    ASSERT_EQ(port->OpenConnection(), 1);
    port->KeepLineForReopen();
    EXPECT_FALSE(port->IsOpen());
    port.reset();

    // Between the two, the device is still locked and the lock file ours.
    EXPECT_EQ(Content(lockFile), PortLock::LockFileContent(::getpid()));
    const int fd = ::open(QFile::encodeName(pty.SlavePath()).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd >= 0) {
        PortLock intruder;
        QString reason;
        EXPECT_FALSE(intruder.Take(fd, pty.SlavePath(), &reason));
        ::close(fd);
    } // else the exclusive-open flag refused it already (not as root)

    AppSettings slower = Settings();
    slower.baudRate = 9600;
    CCradlePort again(slower);
    ASSERT_EQ(again.OpenConnection(), 1) << again.OpenError().toStdString();
    termios t{};
    ASSERT_EQ(tcgetattr(again.Settings().fd, &t), 0);
    EXPECT_EQ(cfgetospeed(&t), B9600);
    EXPECT_EQ(Content(lockFile), PortLock::LockFileContent(::getpid()));
    again.CloseConnection();
    EXPECT_FALSE(QFile::exists(lockFile));
}

} // namespace
