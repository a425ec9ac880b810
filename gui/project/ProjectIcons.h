#pragma once
// The pictures of the project form's four bitmap buttons, drawn at run time
// like the other icons: Status (162), Send (155), Receive (156) and Setup (157).

#include <QIcon>

namespace quendrel::gui {

constexpr int kStatusBitmap = 162;
constexpr int kSendBitmap = 155;
constexpr int kReceiveBitmap = 156;
constexpr int kSetupBitmap = 157;

// A null icon for any other id.
QIcon ProjectButtonIcon(int bitmapId);

} // namespace quendrel::gui
