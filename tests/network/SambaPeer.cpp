// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "network/SambaPeer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include "platform/HostReachable.h"
#include "platform/MountTable.h"

namespace {

// Runs a throwaway Samba server and a private D-Bus session for network tests. SambaPeer's
// constructor lays out a temporary tree and an smb.conf that points every Samba folder into it.
// start() gives root a password with smbpasswd, launches smbd in the foreground and polls until
// Platform::hostReachable reports 127.0.0.1. stop(), which the destructor also runs, ends smbd and
// the helpers started with the same config, then waits until the host stops answering.
// DesktopSession::start saves DBUS_SESSION_BUS_ADDRESS and exports the address of its own
// dbus-daemon; its destructor unmounts shares, ends the bus, lazily unmounts the gvfs folder and
// restores the variable.
bool runWithInput(const QString &program, const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// Checks the condition first, so one that already holds returns true even with a zero budget.
// After the deadline passes it gives up without a last check. At 50 ms per try, 20000 ms allows
// about 400 checks.
template <typename Condition> bool pollUntil(Condition condition, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

} // namespace

// Besides the PATH, also looks in /usr/sbin and /sbin. This lets programs kept there, such as smbd
// and smbpasswd, be found when PATH leaves those folders out.
bool hasProgram(const QString &name)
{
    return !QStandardPaths::findExecutable(name).isEmpty() ||
           !QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
                .isEmpty();
}

SambaPeer::SambaPeer()
{
    const QString root = m_root.path();
    // Each of these folders is named in the configuration below: private, lock, state, cache, run
    // and log. They must exist before smbpasswd or smbd use the file.
    for (const char *folder : {"share", "private", "lock", "state", "cache", "run", "log"})
        QDir().mkpath(root + QLatin1Char('/') + QString::fromLatin1(folder));
    m_config = root + QStringLiteral("/smb.conf");
    QFile config(m_config);
    if (config.open(QIODevice::WriteOnly)) {
        // Every %1 is replaced by the temporary root. The password database, pid and log files
        // therefore stay inside m_root and go when it is removed. The interfaces and bind settings
        // keep the server on loopback only.
        config.write(QStringLiteral("[global]\n"
                                    "  interfaces = lo\n"
                                    "  bind interfaces only = yes\n"
                                    "  smb ports = 445\n"
                                    "  server role = standalone server\n"
                                    "  map to guest = never\n"
                                    "  load printers = no\n"
                                    "  printcap name = /dev/null\n"
                                    "  disable spoolss = yes\n"
                                    "  private dir = %1/private\n"
                                    "  lock directory = %1/lock\n"
                                    "  state directory = %1/state\n"
                                    "  cache directory = %1/cache\n"
                                    "  pid directory = %1/run\n"
                                    "  ncalrpc dir = %1/run/ncalrpc\n"
                                    "  log file = %1/log/smbd.log\n"
                                    "  passdb backend = tdbsam:%1/private/passdb.tdb\n"
                                    "[share]\n"
                                    "  path = %1/share\n"
                                    "  read only = no\n")
                         .arg(root)
                         .toUtf8());
    }
}

SambaPeer::~SambaPeer()
{
    stop();
}

QString SambaPeer::start(const QString &password)
{
    // smbpasswd -s reads the new password and its confirmation from standard input, one per line.
    // A password "pw" becomes "pw\npw\n".
    const QByteArray twice = password.toUtf8() + '\n' + password.toUtf8() + '\n';
    // -c makes smbpasswd write into the test's own passdb rather than the system's, and -a adds
    // root if absent. A failing or non-zero exit within 30 s ends start() before smbd is launched.
    if (!runWithInput(QStringLiteral("smbpasswd"),
                      {QStringLiteral("-c"), m_config, QStringLiteral("-s"), QStringLiteral("-a"),
                       QStringLiteral("root")},
                      twice))
        return QStringLiteral("smbpasswd could not add the user");
    // smbd's error output reaches the test log, while its standard output is thrown away.
    m_smbd.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_smbd.setStandardOutputFile(QProcess::nullDevice());
    // -F keeps smbd in the foreground, so m_smbd is the server itself and stop() can terminate it
    // directly.
    m_smbd.start(QStringLiteral("smbd"),
                 {QStringLiteral("-s"), m_config, QStringLiteral("-F"), QStringLiteral("-d0")});
    if (!m_smbd.waitForStarted(10000))
        return QStringLiteral("smbd did not start: ") + m_smbd.errorString();
    // waitForStarted only proves the program was executed. The poll waits up to 20 s for the
    // server to become reachable.
    if (!pollUntil([] { return Platform::hostReachable(QStringLiteral("127.0.0.1")); }, 20000))
        return QStringLiteral("smbd does not answer on 127.0.0.1:445");
    return {};
}

// Returns at once when smbd is not running, so a second stop() or one after a failed launch does
// nothing.
void SambaPeer::stop()
{
    if (m_smbd.state() == QProcess::NotRunning)
        return;
    // SIGTERM first; after 10 s without exit, kill() forces it and the server gets up to 5 s more
    // to be reaped.
    m_smbd.terminate();
    if (!m_smbd.waitForFinished(10000))
        m_smbd.kill();
    m_smbd.waitForFinished(5000);
    // smbd starts samba-dcerpcd when a client first needs it, and that helper outlives smbd.
    QProcess::execute(QStringLiteral("pkill"), {QStringLiteral("-f"), QStringLiteral("--"),
                                                QStringLiteral("--configfile=") + m_config});
    // Waits until the address no longer answers. Without it, a following start() could see the old
    // server still listening and report success too early.
    pollUntil([] { return !Platform::hostReachable(QStringLiteral("127.0.0.1")); }, 10000);
}

QString DesktopSession::start()
{
    // qgetenv returns a null array when the variable is unset. The destructor uses that to choose
    // between unsetting and restoring it.
    m_previousAddress = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    // --print-address=1 writes the bus address on descriptor 1, the process's standard output,
    // ended by a newline.
    m_bus.start(QStringLiteral("dbus-daemon"),
                {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                 QStringLiteral("--print-address=1")});
    if (!m_bus.waitForStarted(10000))
        return QStringLiteral("dbus-daemon did not start");
    QByteArray address;
    const QDeadlineTimer deadline(10000);
    // Output may arrive in pieces, so it is gathered until a newline shows up or 10 s pass. Each
    // wait lasts at most 100 ms.
    while (!address.contains('\n') && !deadline.hasExpired()) {
        m_bus.waitForReadyRead(100);
        address += m_bus.readAllStandardOutput();
    }
    if (!address.contains('\n'))
        return QStringLiteral("dbus-daemon gave no address");
    // trimmed() drops the newline. Programs started from now on, gio and the GVfs daemons
    // included, inherit this bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.trimmed());
    return {};
}

// With XDG_RUNTIME_DIR unset this yields "/gvfs".
QString DesktopSession::gvfsFolder()
{
    return qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/gvfs");
}

void DesktopSession::unmountShares()
{
    QProcess gio;
    // gio runs with the environment set by start(), so it asks this session's GVfs to unmount
    // every smb mount. Its exit status is not checked; the poll below is what confirms the result.
    gio.start(QStringLiteral("gio"), {QStringLiteral("mount"), QStringLiteral("-s"), QStringLiteral("smb")});
    gio.waitForFinished(30000);
    pollUntil(
        [] {
            return QDir(gvfsFolder())
                .entryList({QStringLiteral("smb-share:*")}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::System)
                .isEmpty();
        },
        10000);
}

DesktopSession::~DesktopSession()
{
    // The bus is only unmounted and stopped if start() launched it. The mount-table check below
    // runs in every case.
    if (m_bus.state() != QProcess::NotRunning) {
        unmountShares();
        m_bus.terminate();
        m_bus.waitForFinished(5000);
    }
    // The GVfs daemons go with their bus; their file-system folder must not stay mounted.
    for (const Platform::MountEntry &mount : Platform::readMountTable()) {
        // Compares the mount point with the exact gvfsFolder() text; umount -l detaches the folder
        // even if something still uses it.
        if (mount.mountPoint == gvfsFolder())
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), gvfsFolder()});
    }
    // Restores the address saved by start(). A null value means the variable was unset before and
    // must be unset again.
    if (m_previousAddress.isNull())
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_previousAddress);
}
