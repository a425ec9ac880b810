#pragma once
// Files in a test's PC folder, written behind the program's back.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

namespace quendrel::test {

// A PC file of the given content under folder (sub-folders created); its path.
inline QString WritePcFile(const QDir& folder, const QString& name, const QByteArray& content)
{
    const QString path = folder.filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    return path;
}

} // namespace quendrel::test
