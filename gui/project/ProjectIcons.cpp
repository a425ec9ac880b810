#include "gui/project/ProjectIcons.h"

namespace quendrel::gui {

namespace {

const char* PictureName(int bitmapId)
{
    switch (bitmapId) {
    case kStatusBitmap:
        return "status";
    case kSendBitmap:
        return "send";
    case kReceiveBitmap:
        return "receive";
    case kSetupBitmap:
        return "setup";
    default:
        return nullptr;
    }
}

} // namespace

QString ProjectButtonPictureFile(int bitmapId, int size)
{
    const char* name = PictureName(bitmapId);
    if (!name)
        return {};
    return QStringLiteral(":/pictures/project-%1-%2.png").arg(QLatin1String(name)).arg(size);
}

QIcon ProjectButtonIcon(int bitmapId)
{
    if (!PictureName(bitmapId))
        return {};
    // Each render is named with its size, so the icon reads only the one a
    // screen asks for, when it is first shown.
    QIcon icon;
    for (int size : kProjectButtonRenderedSizes)
        icon.addFile(ProjectButtonPictureFile(bitmapId, size), QSize(size, size));
    return icon;
}

} // namespace quendrel::gui
