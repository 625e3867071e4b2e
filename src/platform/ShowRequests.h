#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace Platform {

// A second start asks the running program to show its window through a local socket that only this
// user can reach. The instance lock decides which program runs; the socket carries nothing but the
// request, so a socket that cannot be had costs only the showing.
class ShowRequestServer final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShowRequestServer)

public:
    explicit ShowRequestServer(const QString &name, QObject *parent = nullptr);

    // Call only while holding the instance lock: a socket left by an earlier run is replaced.
    bool listen();
    QString error() const;

signals:
    void showRequested();

private:
    void accept();

    QString m_path;
    QLocalServer *m_server;
};

// From a second start: asks the running program to show its window. Returns whether the request
// was delivered; a program still starting has no socket yet.
bool requestShow(const QString &name);

// In XDG_RUNTIME_DIR when it is this user's private folder, else in /tmp with the user's number.
QString showSocketPath(const QString &name);

} // namespace Platform
