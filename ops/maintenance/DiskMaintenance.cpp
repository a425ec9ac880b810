#include "ops/maintenance/DiskMaintenance.h"

#include "base/DurableFile.h"
#include "base/UserPrompts.h"
#include "link/PdtLink.h"
#include "link/ProgressDialog.h"
#include "ops/LinkSession.h"
#include "ops/transfer/TerminalNames.h"
#include "res/Strings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <vector>

#include <cerrno>
#include <cstdlib>

namespace quendrel {

namespace {

// 61247 with the disk it is about; No is the default answer.
Prompt FormatQuestion(const QString& disk)
{
    Prompt question = WithCause(Msg(msg::kFormatQuestion, MessageIcon::Exclamation),
                                QStringLiteral("Disk %1 of the terminal").arg(disk));
    question.safeDefault = true;
    return question;
}

} // namespace

int DiskMaintenance::FormatDisk(const QString& disk)
{
    session_.link->ClearFailureCause();
    const int result = session_.link->SendCommand(kRequestFormat, disk);
    UserPrompts& prompts = session_.context.prompts;
    if (result != 0) {
        prompts.ShowMessage(Msg(msg::kFormatComplete, MessageIcon::Information));
        if (refillTerminalDisk)
            refillTerminalDisk(disk);
        return 1;
    }
    prompts.ShowMessage(WithCause(Msg(msg::kFormatFail, MessageIcon::Exclamation), session_.link->FailureCause()));
    return 0;
}

int DiskMaintenance::OnFormatDiskC()
{
    if (session_.ConnectLink(0) == 0)
        return 0;
    if (session_.context.prompts.Ask(FormatQuestion(QStringLiteral("C:\\")), Buttons::YesNo) != Answer::Yes)
        return 0;
    session_.EnterBusy();
    const int result = FormatDisk(QStringLiteral("C:\\"));
    session_.LeaveBusy();
    return result;
}

int DiskMaintenance::OnFormatDiskD()
{
    if (session_.ConnectLink(0) == 0)
        return 0;
    session_.EnterBusy();
    // D: can only be formatted on a terminal whose C: is formatted: a listing of
    // C:\ without records means it is not.
    const auto listing = session_.link->ListDirectory(QStringLiteral("C:\\"));
    UserPrompts& prompts = session_.context.prompts;
    if (!listing || listing->empty()) {
        prompts.ShowMessage(Msg(msg::kFormatCFirst, MessageIcon::Exclamation));
        session_.busyWindow.ClearBusy();
        return 0;
    }
    if (prompts.Ask(FormatQuestion(QStringLiteral("D:\\")), Buttons::YesNo) != Answer::Yes) {
        session_.busyWindow.ClearBusy();
        return 0;
    }
    // The link shows the 12-second format wait in between.
    const int result = FormatDisk(QStringLiteral("D:\\"));
    session_.LeaveBusy();
    return result;
}

// Defragmenting D: is a round trip through the PC: the three folders are
// backed up into a folder of the companion's folder that this run makes for
// itself (so no file of the user's is ever written over or removed), D: is
// formatted, and the files go back. Nothing is formatted unless every file is
// on the PC whole and on stable storage, and a PC copy is removed only once
// its file is back on the terminal.
namespace {

struct BackupFolder {
    QString listing;       // the folder as listed, "D:\Fonts"
    QString restoreFolder; // the folder files go back to by name, "d:\fonts"
    QString pcName;        // the folder of its copies inside the backup folder, "QNFonts"
    QString pcFolder;      // that folder's path, once the backup folder exists
    std::vector<DirRecord> records;
};

class Defragmenter {
public:
    explicit Defragmenter(LinkSession& session)
        : session_(session), link_(*session.link), prompts_(session.context.prompts),
          dialog_(session.context.prompts, session.context.clock, CProgressDlg::kDefragment, 0, 100, QString())
    {
        // Cancel stops the backup; once the format is asked for, it goes.
        dialog_.OfferCancel(session.context.cancel);
        folders_ = {{QStringLiteral("D:\\Fonts"), QStringLiteral("d:\\fonts"), QStringLiteral("QNFonts"), {}, {}},
                    {QStringLiteral("D:\\Lookup"), QStringLiteral("d:\\lookup"), QStringLiteral("QNLook"), {}, {}},
                    {QStringLiteral("D:\\Program"), QStringLiteral("d:\\program"), QStringLiteral("QNPro"), {}, {}}};
    }

    DefragEnd Run(int firmwareLevel);

private:
    bool MakeBackupFolder();
    bool ListFolders();
    bool BackUp();
    std::optional<QString> BackUpOne(const QString& source, const QString& target, const DirRecord& record);
    QStringList Restore(int firmwareLevel);
    void Step();
    void Stop(bool removeCopies);
    void RemoveEmptyFolders();
    static QString TerminalPath(const BackupFolder& f, const DirRecord& r)
    {
        return f.listing + QLatin1Char('\\') + r.JoinedName();
    }
    // Names come from the terminal: one that is not a plain file name is not
    // allowed to steer where the copy goes (only names that passed the backup
    // reach the restore).
    static QString PcPath(const BackupFolder& f, const DirRecord& r)
    {
        return *PcPathInFolder(f.pcFolder, r.JoinedName());
    }

    LinkSession& session_;
    CPdtLink& link_;
    UserPrompts& prompts_;
    CProgressDlg dialog_;
    std::vector<BackupFolder> folders_;
    QString backupFolder_; // this run's own folder in the companion's folder
    int step_ = 1;
    int steps_ = 2;
};

void Defragmenter::Step()
{
    dialog_.SetProgress(step_ * 100 / steps_);
    prompts_.ProcessPendingEvents();
    ++step_;
}

void Defragmenter::Stop(bool removeCopies)
{
    dialog_.Close();
    session_.busyWindow.ClearBusy();
    // Before the format D: still holds every file: the copies made so far are
    // of no use, and the folder was this run's own.
    if (removeCopies && !backupFolder_.isEmpty())
        QDir(backupFolder_).removeRecursively();
    RemoveEmptyFolders();
}

void Defragmenter::RemoveEmptyFolders()
{
    if (backupFolder_.isEmpty())
        return;
    // rmdir leaves a folder that still holds files (a copy that could not go back).
    for (const BackupFolder& f : folders_)
        QDir().rmdir(f.pcFolder);
    QDir().rmdir(backupFolder_);
}

bool Defragmenter::MakeBackupFolder()
{
    const QString companion = QDir(session_.context.companion.companionPath).absolutePath();
    QDir().mkpath(companion);
    // mkdtemp makes a new folder of a unique name, owner-only: no file in it is anyone else's.
    QByteArray pattern = QFile::encodeName(companion + QStringLiteral("/QNDefrag-XXXXXX"));
    if (::mkdtemp(pattern.data()) == nullptr) {
        const QString cause = QStringLiteral("%1: %2").arg(QFile::decodeName(pattern), qt_error_string(errno));
        prompts_.ShowMessage(WithCause(Msg(msg::kCannotGetInformation, MessageIcon::Exclamation), cause));
        return false;
    }
    backupFolder_ = QFile::decodeName(pattern);
    for (BackupFolder& f : folders_) {
        f.pcFolder = backupFolder_ + QLatin1Char('/') + f.pcName;
        QDir().mkdir(f.pcFolder);
    }
    return true;
}

bool Defragmenter::ListFolders()
{
    std::size_t n = 0;
    for (BackupFolder& f : folders_) {
        auto records = link_.ListDirectory(f.listing);
        // A listing that failed is not an empty folder: its files would be lost.
        if (!records)
            return false;
        // A name the terminal lists twice is one file: it is backed up, and
        // restored, once (a second restore would find its PC copy gone).
        QStringList seen;
        f.records.clear();
        for (const DirRecord& r : *records) {
            const QString name = r.JoinedName().toUpper();
            if (seen.contains(name))
                continue;
            seen << name;
            f.records.push_back(r);
        }
        n += f.records.size();
    }
    steps_ = static_cast<int>(2 * n + 2);
    return true;
}

// Why the copy of one file is not good enough to format D: after, or nothing:
// it must hold as many bytes as the listing gave, be on stable storage with
// its folder entry, and read back whole.
std::optional<QString> Defragmenter::BackUpOne(const QString& source, const QString& target, const DirRecord& record)
{
    if (link_.UploadFile(source, target, false) == 0)
        return link_.FailureCause();
    const qint64 listed = record.Size();
    const qint64 arrived = QFileInfo(target).size();
    if (arrived != listed)
        return QStringLiteral("%1 of the %2 bytes the listing gave arrived").arg(arrived).arg(listed);
    QString error;
    if (!SyncFileAndFolder(target, &error))
        return error;
    QFile copy(target);
    if (!copy.open(QIODevice::ReadOnly))
        return QStringLiteral("%1: %2").arg(target, copy.errorString());
    qint64 read = 0;
    for (QByteArray chunk = copy.read(256 * 1024); !chunk.isEmpty(); chunk = copy.read(256 * 1024))
        read += chunk.size();
    if (copy.error() != QFileDevice::NoError || read != listed)
        return QStringLiteral("%1: %2 of the %3 bytes read back").arg(target).arg(read).arg(listed);
    return std::nullopt;
}

bool Defragmenter::BackUp()
{
    for (const BackupFolder& f : folders_) {
        for (const DirRecord& r : f.records) {
            const QString source = TerminalPath(f, r);
            QString refusal;
            const auto target = PcPathInFolder(f.pcFolder, r.JoinedName(), &refusal);
            const auto failure = target ? BackUpOne(source, *target, r) : std::optional<QString>(refusal);
            if (failure) {
                // The user's Cancel is no failure to report: the end line says what happened.
                if (CancelledByUser(session_.context))
                    return false;
                // The file itself is still on D:, and nothing is formatted.
                prompts_.ShowMessage(
                    WithCause(MsgF(msg::kCopyFail, {VisibleText(source)}, MessageIcon::Exclamation), *failure));
                return false;
            }
            Step();
        }
    }
    // The folders that hold the copies are entries of their own folders too.
    QString error;
    const QString companion = QFileInfo(backupFolder_).path();
    if (!SyncFileAndFolder(backupFolder_, &error) || !SyncFileAndFolder(companion, &error)) {
        prompts_.ShowMessage(
            WithCause(MsgF(msg::kCopyFail, {VisibleText(backupFolder_)}, MessageIcon::Exclamation), error));
        return false;
    }
    return true;
}

QStringList Defragmenter::Restore(int firmwareLevel)
{
    QStringList kept;
    for (const BackupFolder& f : folders_) {
        for (const DirRecord& r : f.records) {
            const QString pcPath = PcPath(f, r);
            // Firmware above 2.00 takes full paths; 2.00 itself takes files by folder.
            const int result = firmwareLevel >= kFirmwareLevelFullPath
                                   ? link_.DownloadFileToPath(pcPath, TerminalPath(f, r), 1, false)
                                   : link_.DownloadFile(pcPath, f.restoreFolder, 1, 0, false);
            dialog_.SetProgress(step_ * 100 / steps_);
            if (result == 1)
                QFile::remove(pcPath);
            else
                kept << pcPath;
            prompts_.ProcessPendingEvents();
            ++step_;
        }
    }
    return kept;
}

DefragEnd Defragmenter::Run(int firmwareLevel)
{
    dialog_.Open();
    dialog_.SetProgress(0);
    if (!MakeBackupFolder()) {
        Stop(true);
        return DefragEnd::Refused;
    }
    link_.ClearFailureCause();
    if (!ListFolders()) {
        prompts_.ShowMessage(
            WithCause(Msg(msg::kCannotGetInformation, MessageIcon::Exclamation), link_.FailureCause()));
        Stop(true);
        return DefragEnd::Refused;
    }
    // A file that could not be copied to the PC whole stops everything before
    // the format: D: keeps all its files.
    if (!BackUp()) {
        Stop(true);
        return CancelledByUser(session_.context) ? DefragEnd::Cancelled : DefragEnd::BackupFailed;
    }
    // The last moment to stop: D: still has every file. From here on nothing
    // may cut the work off, or the files on the PC would never go back.
    dialog_.WithdrawCancel();
    if (CancelRequest* cancel = session_.context.cancel) {
        if (cancel->Requested()) {
            Stop(true);
            return DefragEnd::Cancelled;
        }
        cancel->Close();
    }
    ++step_;
    // The twelve seconds of the format pass without a window of their own.
    const int formatted = link_.SendCommand(kRequestFormat, QStringLiteral("D:\\"), WaitStyle::Silent);
    Step();
    const QStringList kept = Restore(firmwareLevel);
    session_.LeaveBusy();
    dialog_.Close();
    RemoveEmptyFolders();
    // A file that did not go back keeps its PC copy, and the user learns where it is.
    for (const QString& pcPath : kept)
        prompts_.AddLogLine(StrF(msg::kCopyFail, {VisibleText(pcPath)}));
    if (!kept.isEmpty())
        prompts_.ShowMessage(MsgF(msg::kCopyFail, {VisibleText(kept.front())}, MessageIcon::Exclamation));
    if (!kept.isEmpty())
        return DefragEnd::RestoreIncomplete;
    return formatted != 0 ? DefragEnd::Done : DefragEnd::FormatFailed;
}

} // namespace

int DiskMaintenance::OnDefragDiskD()
{
    lastDefragEnd = DefragEnd::Refused;
    if (session_.ConnectLink(0) == 0)
        return 0;
    session_.EnterBusy();
    UserPrompts& prompts = session_.context.prompts;
    DiskInfo info;
    // Without fresh numbers nothing is known about D:, so nothing is touched.
    session_.link->ClearFailureCause();
    if (session_.link->GetDiskInfo(info) == 0) {
        prompts.ShowMessage(
            WithCause(Msg(msg::kCannotGetInformation, MessageIcon::Exclamation), session_.link->FailureCause()));
        session_.busyWindow.ClearBusy();
        return 0;
    }
    if (info.firmwareLevel < kFirmwareLevelCurrent) {
        prompts.ShowMessage(Msg(msg::kFirmwareTooOld, MessageIcon::Exclamation));
        session_.busyWindow.ClearBusy();
        return 0;
    }
    // An unformatted D: has nothing to defragment.
    if (info.dFree < 0) {
        lastDefragEnd = DefragEnd::NotFormatted;
        session_.busyWindow.ClearBusy();
        return 0;
    }
    lastDefragEnd = Defragmenter(session_).Run(info.firmwareLevel);
    return lastDefragEnd == DefragEnd::Done ? 1 : 0;
}

} // namespace quendrel
