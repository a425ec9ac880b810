#pragma once
// The program's identity constants.

#include <QString>

namespace quendrel {

constexpr double kProgramVersion = 2.2;
constexpr const char* kProgramName = "Quendrel";
constexpr const char* kCopyright = "Copyright \u00a9 2026 the Quendrel developers";

// "Quendrel %.2f" with the version: Quendrel 2.20.
inline QString MainWindowTitle()
{
    return QString::asprintf("Quendrel %.2f", kProgramVersion);
}
inline QString VersionText()
{
    return QString::asprintf("%.2f", kProgramVersion);
}

} // namespace quendrel
