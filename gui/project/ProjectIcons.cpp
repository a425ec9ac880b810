#include "gui/project/ProjectIcons.h"

#include "gui/GuiIcons.h"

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
    return EmbeddedPictureFile(QStringLiteral("project-") + QLatin1String(name), size);
}

QIcon ProjectButtonIcon(int bitmapId)
{
    const char* name = PictureName(bitmapId);
    if (!name)
        return {};
    return EmbeddedPicture(QStringLiteral("project-") + QLatin1String(name), kProjectButtonRenderedSizes);
}

} // namespace quendrel::gui
