#pragma once
// One window per profile. Two windows on one profile would share its port
// and each write the settings at its exit, the later one undoing the other's.
// The first start listens on a local socket named after the profile; a second
// start on the same profile hands its arguments over (--simulator) and ends,
// and the first brings its window forward.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QLocalServer;

namespace quendrel::gui {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // profileFile: the profile this run reads and writes.
    explicit SingleInstance(const QString& profileFile, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Where another start on the profile listens: hands it the arguments and
    // returns true when it took them; false when this run is the first (it
    // then listens itself) or the other did not answer in time.
    bool HandOverOrListen(const QStringList& arguments, int timeoutMs = 3000);
    bool Listening() const;
    QString ServerName() const { return name_; }

    // The socket name for a profile: private to the user, one per profile file.
    static QString ServerNameFor(const QString& profileFile);

signals:
    // Another start handed over its arguments (on the window's thread).
    void activated(const QStringList& arguments);

private:
    void Accept();

    QString name_;
    std::unique_ptr<QLocalServer> server_;
};

} // namespace quendrel::gui
