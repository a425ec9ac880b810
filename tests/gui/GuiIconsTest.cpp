// The window's generic pictures come from the desktop's icon theme where it
// has them (so they follow a dark palette and any scale), else from the
// program's own drawings, at every size a HiDPI screen asks for. The program's
// own pictures are the build's renders of its SVG drawings, embedded.

#include "gui/GuiIcons.h"
#include "gui/CommandIds.h"
#include "gui/project/ProjectIcons.h"
#include "gui/remote/NodePictures.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

#include <set>

#include <gtest/gtest.h>

namespace quendrel::test {
namespace {

using namespace quendrel::gui;

// A theme of one folder holding the given icon names as pictures.
class SmallTheme {
public:
    // Builds a real theme folder on disk and makes it Qt's current theme for the life of the
    // object. The search paths are replaced, not added to, so the themes in the desktop's folders
    // are not searched. An empty list of names gives a theme without pictures, which sends every
    // lookup to the fallback.
    explicit SmallTheme(const QStringList& names)
    {
        const QString folder = dir_.filePath(QStringLiteral("small/16x16"));
        QDir().mkpath(folder);
        QFile index(dir_.filePath(QStringLiteral("small/index.theme")));
        EXPECT_TRUE(index.open(QIODevice::WriteOnly));
        // The text is sure to be on disk once index closes at the end of the constructor, which is
        // before a test can ask for an icon.
        index.write("[Icon Theme]\nName=small\nDirectories=16x16\n\n[16x16]\nSize=16\nType=Fixed\n");
        QImage picture(16, 16, QImage::Format_ARGB32);
        picture.fill(Qt::darkCyan);
        for (const QString& name : names)
            EXPECT_TRUE(picture.save(QDir(folder).filePath(name + QStringLiteral(".png"))));
        // Both values must be read before the setters below overwrite them, since the destructor
        // restores them.
        savedPaths_ = QIcon::themeSearchPaths();
        savedName_ = QIcon::themeName();
        QIcon::setThemeSearchPaths({dir_.path()});
        QIcon::setThemeName(QStringLiteral("small"));
    }
    // The icon theme is state of the whole process, so leaving it set would change the icons of
    // later tests. This body runs before dir_ is destroyed, so Qt is pointed away from the folder
    // before the folder is deleted.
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
        // A function and not a finished QIcon: the icon is made when a test calls it, under the
        // theme that is current at that moment. The same cases can so be run under two themes.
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
        // The block ends this theme before the empty one is made, so the two never overlap and
        // each restores the right values.
        SmallTheme theme({"network-offline", "list-add", "document-save", "system-software-update"});
        for (const Case& c : cases)
            EXPECT_EQ(c.icon().name(), QLatin1String(c.themeName)) << c.what;
    }
    SmallTheme empty({});
    for (const Case& c : cases) {
        const QIcon own = c.icon();
        // QIcon::name() is the theme name of an icon that came from a theme and is empty for one
        // built from pictures, so it tells the two sources apart.
        EXPECT_TRUE(own.name().isEmpty()) << c.what;
        // Drawn sharp at the sizes of a screen at twice the scale too, not scaled.
        for (int size : {16, 24, 32, 48})
            EXPECT_TRUE(own.availableSizes().contains(QSize(size, size))) << c.what << " " << size;
    }
}

QImage Pixels(const QImage& image)
{
    // QImage compares formats as well as pixels, so both sides of a comparison go through here
    // first. Premultiplied form also makes all fully transparent pixels equal, whatever colour
    // they carried.
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The pixels of a picture, to tell pictures apart.
QByteArray Bytes(const QImage& image)
{
    // The returned QByteArray copies the bytes, so it outlives this local image. At 4 bytes a
    // pixel the rows have no padding: a 16 by 16 picture gives 1024 bytes, all of them pixels.
    const QImage pixels = Pixels(image);
    return {reinterpret_cast<const char*>(pixels.constBits()), static_cast<qsizetype>(pixels.sizeInBytes())};
}

// Something is drawn, and the corners stay clear for the background.
void ExpectAPicture(const QImage& image, const std::string& what)
{
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_FALSE(image.isNull()) << what;
    // A new QImage holds undefined pixels, so it is filled before it serves as the empty picture
    // to compare with.
    QImage blank(image.size(), QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    EXPECT_NE(Pixels(image), blank) << what;
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << what;
}

// At twice the scale the icon hands out the render made for it, not the
// small one blown up.
void ExpectSharpAtTwice(const QIcon& icon, int points, const QString& render, const std::string& what)
{
    // Asking for 16 points at a ratio of 2.0 should give 32 by 32 pixels. A small picture blown up
    // could have that size too, so the pixels are also compared with the 32 pixel render.
    const QPixmap twice = icon.pixmap(QSize(points, points), 2.0);
    EXPECT_EQ(twice.size(), QSize(2 * points, 2 * points)) << what;
    EXPECT_EQ(Pixels(twice.toImage()), Pixels(QImage(render))) << what;
}

// Entry i here is the theme name for entry i of kGenericNodes below; the two lists must keep the
// same order and length.
const char* const kGenericNodeNames[] = {"computer", "drive-removable-media", "drive-harddisk", "drive-optical",
                                         "folder",   "text-x-generic"};
constexpr int kGenericNodes[] = {kImageComputer, kImageRemovable, kImageHardDisk,
                                 kImageCdDrive,  kImageFolder,    kImageFile};

TEST(NodePictures, TheThemesGenericPicturesAndTheProgramsOwnElse)
{
    {
        SmallTheme theme({std::begin(kGenericNodeNames), std::end(kGenericNodeNames)});
        // The bound comes from kGenericNodes alone, and the same index reads the list of names.
        for (std::size_t i = 0; i < std::size(kGenericNodes); ++i)
            EXPECT_EQ(MakeNodePicture(kGenericNodes[i]).name(), QLatin1String(kGenericNodeNames[i])) << i;
        // The hand-held is this program's terminal: never a theme's picture.
        EXPECT_TRUE(MakeNodePicture(kImageTerminal).name().isEmpty());
    }
    {
        // A theme with only some of them: the rest are the program's own.
        SmallTheme theme({"folder"});
        // The choice is made picture by picture: a theme that has the folder but not the file does
        // not turn the folder into an own drawing.
        EXPECT_EQ(MakeNodePicture(kImageFolder).name(), QLatin1String("folder"));
        EXPECT_TRUE(MakeNodePicture(kImageFile).name().isEmpty());
        EXPECT_FALSE(MakeNodePicture(kImageFile).pixmap(16).isNull());
    }
    SmallTheme none({});
    std::set<QByteArray> seen;
    // Valid picture numbers run from 0 to kNodeImageCount - 1; the count itself is tried after the
    // loop.
    for (int image = 0; image < kNodeImageCount; ++image) {
        const std::string what = "picture " + std::to_string(image);
        const QIcon own = MakeNodePicture(image);
        EXPECT_TRUE(own.name().isEmpty()) << what;
        for (int size : kNodeRenderedSizes)
            EXPECT_EQ(QImage(OwnNodePictureFile(image, size)).size(), QSize(size, size)) << what << " " << size;
        const QImage small = own.pixmap(16).toImage();
        ExpectAPicture(small, what);
        ExpectSharpAtTwice(own, 16, OwnNodePictureFile(image, 32), what);
        seen.insert(Bytes(small));
    }
    // The set drops repeats, so this counts the pictures that differ at 16 points, not the turns
    // of the loop.
    EXPECT_EQ(seen.size(), 7U);
    // One past the last picture gives a null icon, and a negative number gives an empty file name.
    EXPECT_TRUE(MakeNodePicture(kNodeImageCount).isNull());
    EXPECT_TRUE(OwnNodePictureFile(-1, 16).isEmpty());
}

TEST(NodePictures, EveryNodeOfAKindSharesOneIcon)
{
    // Copies of one QIcon keep its cache key, while an icon built anew gets another key even when
    // its pixels are the same. Equal keys therefore prove that the nodes share the icon.
    QTreeWidgetItem first;
    QTreeWidgetItem second;
    SetNodeImage(&first, kImageFile);
    SetNodeImage(&second, kImageFile);
    EXPECT_EQ(first.icon(0).cacheKey(), second.icon(0).cacheKey());
    EXPECT_EQ(first.icon(0).cacheKey(), NodePicture(kImageFile).cacheKey());
    EXPECT_NE(NodePicture(kImageFolder).cacheKey(), NodePicture(kImageFile).cacheKey());
}

TEST(NodePictures, TheSeveralFilesDragPictureIsThirtyTwoPointsSquare)
{
    const QPixmap picture = SeveralFilesDragPicture();
    // The size in points is the pixel size divided by the device pixel ratio, so 64 pixels at a
    // ratio of 2 also pass as 32.
    EXPECT_EQ(picture.deviceIndependentSize().toSize(), QSize(32, 32));
    QImage blank(picture.size(), QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    EXPECT_NE(Pixels(picture.toImage()), blank);
}

TEST(GuiIcons, TheProgramsOwnPicturesAreDrawnAndSharpAtTwiceTheScale)
{
    // Must come before the list below, whose icons are made at once: with no theme pictures to
    // find, they are the program's own.
    SmallTheme none({});
    const std::vector<std::pair<QIcon, const char*>> pictures{
        {OfflineIcon(), "offline"},
        {ToolbarIcon(kCmdAddProjectToolbar), "toolbar-add"},
        {ToolbarIcon(kCmdReceive), "toolbar-receive"},
        {ToolbarIcon(kCmdFirmwareToolbar), "toolbar-firmware"},
        {ActivityIcon(1), "activity-1"},
        {ActivityIcon(2), "activity-2"},
        {ActivityIcon(3), "activity-3"},
        {ActivityIcon(4), "activity-4"},
    };
    std::set<QByteArray> seen;
    for (const auto& [icon, name] : pictures) {
        const QImage small = icon.pixmap(16).toImage();
        ExpectAPicture(small, name);
        // The render to match is the 32 pixel one because 16 points at twice the scale need 32
        // pixels. The name serves both to find the file and to label a failure.
        ExpectSharpAtTwice(icon, 16, EmbeddedPictureFile(QLatin1String(name), 32), name);
        seen.insert(Bytes(small));
    }
    EXPECT_EQ(seen.size(), pictures.size());
    // Activity pictures are numbered 1 to 4, and the numbers on either side give a null icon.
    EXPECT_TRUE(ActivityIcon(0).isNull());
    EXPECT_TRUE(ActivityIcon(5).isNull());
}

TEST(ProjectButtonIcon, FourOwnPicturesRenderedForEachScale)
{
    std::set<QByteArray> seen;
    for (int id : {kStatusBitmap, kSendBitmap, kReceiveBitmap, kSetupBitmap}) {
        const std::string what = "bitmap " + std::to_string(id);
        // Each listed size must have a file of its own whose pixels measure exactly that size.
        for (int size : kProjectButtonRenderedSizes)
            EXPECT_EQ(QImage(ProjectButtonPictureFile(id, size)).size(), QSize(size, size)) << what << " " << size;
        const QIcon icon = ProjectButtonIcon(id);
        const QImage shown = icon.pixmap(kProjectButtonPictureSize).toImage();
        EXPECT_EQ(shown.size(), QSize(kProjectButtonPictureSize, kProjectButtonPictureSize)) << what;
        ExpectAPicture(shown, what);
        ExpectSharpAtTwice(icon, kProjectButtonPictureSize, ProjectButtonPictureFile(id, 2 * kProjectButtonPictureSize),
                           what);
        seen.insert(Bytes(shown));
    }
    EXPECT_EQ(seen.size(), 4U);
    EXPECT_TRUE(ProjectButtonIcon(1).isNull());
    EXPECT_TRUE(ProjectButtonPictureFile(1, 40).isEmpty());
}

} // namespace
} // namespace quendrel::test
