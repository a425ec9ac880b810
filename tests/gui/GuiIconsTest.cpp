// The window's generic pictures come from the desktop's icon theme where it
// has them (so they follow a dark palette and any scale), else from the
// program's own drawings, at every size a HiDPI screen asks for.

#include "gui/GuiIcons.h"
#include "gui/CommandIds.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quendrel::test {
namespace {

using namespace quendrel::gui;

// A theme of one folder holding the given icon names as pictures.
class SmallTheme {
public:
    explicit SmallTheme(const QStringList& names)
    {
        const QString folder = dir_.filePath(QStringLiteral("small/16x16"));
        QDir().mkpath(folder);
        QFile index(dir_.filePath(QStringLiteral("small/index.theme")));
        EXPECT_TRUE(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=small\nDirectories=16x16\n\n[16x16]\nSize=16\nType=Fixed\n");
        QImage picture(16, 16, QImage::Format_ARGB32);
        picture.fill(Qt::darkCyan);
        for (const QString& name : names)
            EXPECT_TRUE(picture.save(QDir(folder).filePath(name + QStringLiteral(".png"))));
        savedPaths_ = QIcon::themeSearchPaths();
        savedName_ = QIcon::themeName();
        QIcon::setThemeSearchPaths({dir_.path()});
        QIcon::setThemeName(QStringLiteral("small"));
    }
    ~SmallTheme()
    {
        QIcon::setThemeSearchPaths(savedPaths_);
        QIcon::setThemeName(savedName_);
    }

private:
    QTemporaryDir dir_;
    QStringList savedPaths_;
    QString savedName_;
};

TEST(GuiIcons, TheThemesPicturesWhereItHasThemAndTheProgramsOwnElse)
{
    struct Case {
        const char* what;
        std::function<QIcon()> icon;
        const char* themeName;
    };
    const std::vector<Case> cases{
        {"offline", [] { return OfflineIcon(); }, "network-offline"},
        {"add", [] { return ToolbarIcon(kCmdAddProjectToolbar); }, "list-add"},
        {"receive", [] { return ToolbarIcon(kCmdReceive); }, "document-save"},
        {"firmware", [] { return ToolbarIcon(kCmdFirmwareToolbar); }, "system-software-update"},
    };
    {
        SmallTheme theme({"network-offline", "list-add", "document-save", "system-software-update"});
        for (const Case& c : cases)
            EXPECT_EQ(c.icon().name(), QLatin1String(c.themeName)) << c.what;
    }
    SmallTheme empty({});
    for (const Case& c : cases) {
        const QIcon own = c.icon();
        EXPECT_TRUE(own.name().isEmpty()) << c.what;
        // Drawn sharp at the sizes of a screen at twice the scale too, not scaled.
        for (int size : {16, 24, 32, 48})
            EXPECT_TRUE(own.availableSizes().contains(QSize(size, size))) << c.what << " " << size;
    }
}

} // namespace
} // namespace quendrel::test
