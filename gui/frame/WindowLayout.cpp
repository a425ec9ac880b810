#include "gui/frame/WindowLayout.h"

#include "base/SettingsStore.h"
#include "gui/frame/MainFrame.h"
#include "gui/remote/RemoteFrame.h"

#include <QScreen>

#include <algorithm>

namespace quendrel::gui {

namespace {
const QString kWindow = QStringLiteral("Window");
const QString kGeometry = QStringLiteral("Geometry");
const QString kState = QStringLiteral("State");
const QString kTopShare = QStringLiteral("SplitTop");
const QString kLeftShare = QStringLiteral("SplitLeft");
constexpr int kNoShare = -1;

// Qt's layout blobs are binary: the profile keeps them as Base64 text.
QByteArray ReadBlob(const SettingsStore& store, const QString& key)
{
    return QByteArray::fromBase64(store.GetString(kWindow, key, QString()).toLatin1());
}

std::optional<int> ReadShare(const SettingsStore& store, const QString& key)
{
    const int share = store.GetInt(kWindow, key, kNoShare);
    return share >= 0 && share <= 1000 ? std::optional<int>(share) : std::nullopt;
}
} // namespace

WindowLayout ReadWindowLayout(const SettingsStore& store)
{
    WindowLayout layout;
    layout.geometry = ReadBlob(store, kGeometry);
    layout.state = ReadBlob(store, kState);
    layout.topShare = ReadShare(store, kTopShare);
    layout.leftShare = ReadShare(store, kLeftShare);
    return layout;
}

void WriteWindowLayout(SettingsStore& store, const WindowLayout& layout)
{
    store.SetString(kWindow, kGeometry, QString::fromLatin1(layout.geometry.toBase64()));
    store.SetString(kWindow, kState, QString::fromLatin1(layout.state.toBase64()));
    store.SetInt(kWindow, kTopShare, layout.topShare.value_or(kNoShare));
    store.SetInt(kWindow, kLeftShare, layout.leftShare.value_or(kNoShare));
}

WindowLayout CaptureWindowLayout(const MainFrame& frame)
{
    WindowLayout layout;
    layout.geometry = frame.saveGeometry();
    layout.state = frame.saveState();
    layout.topShare = frame.Remote()->TopShare();
    layout.leftShare = frame.Remote()->LeftShare();
    return layout;
}

bool ApplyWindowLayout(MainFrame& frame, const WindowLayout& layout)
{
    frame.Remote()->SetShares(layout.topShare, layout.leftShare);
    if (!layout.state.isEmpty())
        frame.restoreState(layout.state);
    // restoreGeometry moves a window whose screen is gone, or that lies off
    // every screen there is now, back onto the nearest one.
    return !layout.geometry.isEmpty() && frame.restoreGeometry(layout.geometry);
}

QSize RemoteStartSize(const MainFrame& frame)
{
    // Two trees of about 360 pixels with a log of a dozen lines below them.
    QSize wanted(760, 560);
    if (const QScreen* screen = frame.screen()) {
        const QSize room = screen->availableGeometry().size() * 9 / 10;
        wanted = wanted.boundedTo(room);
    }
    return wanted.expandedTo(frame.minimumSizeHint());
}

} // namespace quendrel::gui
