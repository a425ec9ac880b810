#pragma once
// The Receive command of the window (File > "Receive", its toolbar button and
// the project view's Receive button): the connection test and the listing of
// C:\Data as one job, the Data Receive dialog on the window, then the fetch as
// a second job. The busy window stays open from the first job to the end, so
// the daemon keeps out while the user chooses.

namespace quendrel::gui {

class MainFrame;

void OnReceiveDataFile(MainFrame& frame);

} // namespace quendrel::gui
