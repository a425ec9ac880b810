#include "gui/frame/SingleInstance.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#include <unistd.h>

namespace quendrel::gui {

namespace {
// A hand-over is one line of arguments and one byte of answer.
constexpr char kTaken = 'k';
constexpr qsizetype kMaxHandOver = 64 * 1024;

QString LockPath(const QString& name)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(name + QStringLiteral(".lock"));
}
} // namespace

SingleInstance::SingleInstance(const QString& profileFile, QObject* parent)
    : QObject(parent), name_(ServerNameFor(profileFile))
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::ServerNameFor(const QString& profileFile)
{
    // The same file however it was named (relative, through a link), and the
    // user's own: another user's window on a file of the same name is not this one.
    const QFileInfo info(profileFile);
    const QString canonical = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    const QByteArray key = QByteArray::number(static_cast<qulonglong>(::getuid())) + '\n' + canonical.toUtf8();
    return QStringLiteral("quendrel-") +
           QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(24));
}

bool SingleInstance::Listening() const
{
    return server_ && server_->isListening();
}

bool SingleInstance::HandOverOrListen(const QStringList& arguments, int timeoutMs)
{
    // Two starts at the same moment: the lock lets one of them check and
    // listen before the other looks.
    QLockFile lock(LockPath(name_));
    lock.tryLock(timeoutMs);

    QLocalSocket socket;
    socket.connectToServer(name_);
    if (socket.waitForConnected(timeoutMs)) {
        QByteArray message;
        {
            QDataStream out(&message, QIODevice::WriteOnly);
            out << arguments;
        }
        socket.write(message);
        socket.flush();
        const bool taken = socket.waitForReadyRead(timeoutMs) && socket.read(1) == QByteArray(1, kTaken);
        socket.disconnectFromServer();
        if (taken)
            return true;
        // A window that does not answer is stuck, not this run's to replace.
        return false;
    }
    // Nobody listens: a socket left by a run that crashed is taken over.
    QLocalServer::removeServer(name_);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name_))
        return false;
    connect(server_.get(), &QLocalServer::newConnection, this, &SingleInstance::Accept);
    return false;
}

void SingleInstance::Accept()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->bytesAvailable() > kMaxHandOver) {
                socket->abort();
                return;
            }
            QByteArray message = socket->peek(socket->bytesAvailable());
            QDataStream in(message);
            QStringList arguments;
            in >> arguments;
            // The rest of the list is still on its way.
            if (in.status() == QDataStream::ReadPastEnd)
                return;
            socket->readAll();
            socket->write(QByteArray(1, kTaken));
            socket->flush();
            emit activated(in.status() == QDataStream::Ok ? arguments : QStringList());
        });
    }
}

} // namespace quendrel::gui
