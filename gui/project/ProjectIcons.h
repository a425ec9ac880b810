#pragma once
// The pictures of the project form's four bitmap buttons: Status (162), Send
// (155), Receive (156) and Setup (157). They are the program's own SVG
// drawings (res/pictures/project-*.svg) as rendered by the build and embedded.

#include <QIcon>
#include <QString>

namespace quendrel::gui {

constexpr int kStatusBitmap = 162;
constexpr int kSendBitmap = 155;
constexpr int kReceiveBitmap = 156;
constexpr int kSetupBitmap = 157;

// The buttons show their pictures at 40 x 40 points; the build renders them
// for one, one and a half and two device pixels per point.
constexpr int kProjectButtonPictureSize = 40;
constexpr int kProjectButtonRenderedSizes[] = {40, 60, 80};

// A null icon for any other id.
QIcon ProjectButtonIcon(int bitmapId);
// The embedded render of the button's picture at one size (a resource path,
// empty for any other id).
QString ProjectButtonPictureFile(int bitmapId, int size);

} // namespace quendrel::gui
