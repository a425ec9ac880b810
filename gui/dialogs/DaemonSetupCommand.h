#pragma once
// Setup > Daemon Setup > "Setup": the Daemon Setup dialog on the daemon's
// settings. Its OK makes the accepted values the settings and restarts the
// interval count; no connection to the terminal is made.
//
// The daemon reads its settings on the session thread, so they change only
// while the session rests. A pass that began while the dialog was open holds
// the session when OK comes: the values wait for its end and are taken over
// then.

namespace quendrel::gui {

class MainFrame;

void OnDaemonSetup(MainFrame& frame);

} // namespace quendrel::gui
