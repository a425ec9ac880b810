/*
 * Carries a daemon's status between processes as JSON. The writing side keeps the state current
 * with Record, lays it out with ToJson and has WriteDaemonState replace the file that
 * DaemonStateFile named. The reading side, ReadDaemonStates, finds such files by pattern and hands
 * each parsed object to FromJson. Both sides must agree on the key names and on the file name
 * pattern, so a change to one needs the same change in the other.
 */
#include "ops/daemon/DaemonState.h"

#include "base/Platform.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

namespace quendrel {

namespace {
// A file of exactly 1,048,576 bytes is still read; a larger one is skipped before its content is
// loaded.
constexpr qint64 kMaxStateBytes = 1 << 20;

// Slashes become underscores, so the result stays a single path component: "/dev/serial/by-id/x"
// gives "daemon-serial_by-id_x.json".
QString FileName(const QString& device)
{
    QString name = device;
    if (name.startsWith(QLatin1String("/dev/")))
        name = name.mid(5);
    for (QChar& c : name) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char('_'))
            c = QLatin1Char('_');
    }
    return QStringLiteral("daemon-") + name + QStringLiteral(".json");
}
} // namespace

// Entries match on the exact terminalName and are overwritten in place: after A, B and A again,
// the list holds the new A, then B.
void DaemonState::Record(const DaemonFileState& file)
{
    for (DaemonFileState& f : files) {
        if (f.terminalName == file.terminalName) {
            f = file;
            return;
        }
    }
    files.push_back(file);
}

QJsonObject DaemonState::ToJson() const
{
    QJsonArray list;
    for (const DaemonFileState& f : files) {
        list.append(QJsonObject{{QStringLiteral("terminal"), f.terminalName},
                                {QStringLiteral("pc"), f.pcPath},
                                {QStringLiteral("collected"), f.collected},
                                {QStringLiteral("cause"), f.cause},
                                {QStringLiteral("at"), static_cast<qint64>(f.at)}});
    }
    // Values never read are null, not numbers a terminal could have sent.
    const auto read = [this](qint64 value) { return diskInfoAt > 0 ? QJsonValue(value) : QJsonValue(); };
    return {{QStringLiteral("device"), device},
            {QStringLiteral("profile"), profile},
            {QStringLiteral("pid"), static_cast<qint64>(pid)},
            {QStringLiteral("started"), static_cast<qint64>(started)},
            {QStringLiteral("lastPass"), static_cast<qint64>(lastPass)},
            {QStringLiteral("nextPass"), static_cast<qint64>(nextPass)},
            {QStringLiteral("files"), list},
            {QStringLiteral("firmwareLevel"), read(firmwareLevel)},
            {QStringLiteral("freeC"), read(freeC)},
            {QStringLiteral("freeD"), read(freeD)},
            {QStringLiteral("diskInfoAt"), static_cast<qint64>(diskInfoAt)},
            {QStringLiteral("diskInfoFailure"), diskInfoFailure}};
}

// Missing keys and values of the wrong type do not fail; they read as 0, false, empty text or an
// empty list. Disk values written as null thus come back as 0, and diskInfoAt tells whether they
// were ever read.
DaemonState DaemonState::FromJson(const QJsonObject& json)
{
    DaemonState s;
    s.device = json.value(QStringLiteral("device")).toString();
    s.profile = json.value(QStringLiteral("profile")).toString();
    s.pid = json.value(QStringLiteral("pid")).toInteger();
    s.started = json.value(QStringLiteral("started")).toInteger();
    s.lastPass = json.value(QStringLiteral("lastPass")).toInteger();
    s.nextPass = json.value(QStringLiteral("nextPass")).toInteger();
    s.firmwareLevel = json.value(QStringLiteral("firmwareLevel")).toInt();
    s.freeC = json.value(QStringLiteral("freeC")).toInteger();
    s.freeD = json.value(QStringLiteral("freeD")).toInteger();
    s.diskInfoAt = json.value(QStringLiteral("diskInfoAt")).toInteger();
    s.diskInfoFailure = json.value(QStringLiteral("diskInfoFailure")).toString();
    for (const auto& v : json.value(QStringLiteral("files")).toArray()) {
        const QJsonObject f = v.toObject();
        // The braces fill DaemonFileState by position, so this order must follow its declaration;
        // swapping the two leading strings would still compile.
        s.files.push_back({f.value(QStringLiteral("terminal")).toString(), f.value(QStringLiteral("pc")).toString(),
                           f.value(QStringLiteral("collected")).toBool(), f.value(QStringLiteral("cause")).toString(),
                           f.value(QStringLiteral("at")).toInteger()});
    }
    return s;
}

QString DaemonStateFile(const QString& device)
{
    // In the daemon's own private folder, so it goes with it however it ends.
    return platform::PrivateInstanceFolder() + QLatin1Char('/') + FileName(device);
}

QString WriteDaemonState(const QString& file, const DaemonState& state)
{
    QSaveFile out(file);
    const QByteArray bytes = QJsonDocument(state.ToJson()).toJson(QJsonDocument::Indented);
    // Checked left to right: a short write stops before commit, the step that puts the new content
    // in place, so a failed write leaves the earlier file as it was.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return QStringLiteral("%1: %2").arg(file, out.errorString());
    return {};
}

std::vector<DaemonState> ReadDaemonStates()
{
    std::vector<DaemonState> states;
    for (const char* base : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
        const QString folder = qEnvironmentVariable(base);
        // An unset variable reads as empty too, so TMPDIR is consulted only when XDG_RUNTIME_DIR
        // is unset or empty, not when it merely holds no daemon.
        if (folder.isEmpty())
            continue;
        const QDir runtime(folder);
        for (const QString& instance : runtime.entryList({QStringLiteral("quendrel-*")}, QDir::Dirs, QDir::Name)) {
            const QDir dir(runtime.filePath(instance));
            for (const QString& name : dir.entryList({QStringLiteral("daemon-*.json")}, QDir::Files, QDir::Name)) {
                QFile f(dir.filePath(name));
                if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxStateBytes)
                    continue;
                const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
                // Invalid JSON parses to a null document, which is no object and is skipped.
                if (doc.isObject())
                    states.push_back(DaemonState::FromJson(doc.object()));
            }
        }
        break; // the first place private folders are made in is where daemons have them
    }
    return states;
}

} // namespace quendrel
