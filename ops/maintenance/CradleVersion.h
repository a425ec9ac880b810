#pragma once
// Help > "Cradle Version": asks the terminal which firmware its cradle runs.

#include <QString>

#include <functional>

namespace quendrel {

class LinkSession;

// "Cradle F/W Version  %.1f " with the version in tenths (12 shows 1.2).
QString CradleVersionText(int tenths);

// Connects, checks the terminal's firmware level and reads the cradle version.
// On success the version dialog is shown through showDialog (the window's
// dialog 402), or as an information message when none is given. Returns the
// version in tenths, or 0 when the user was told why there is none.
int OnCradleVersion(LinkSession& session, const std::function<void(int tenths, const QString& text)>& showDialog = {});

} // namespace quendrel
