// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RunningPrograms.h"

#include <algorithm>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Platform::RunningPrograms {

namespace {

// The kernel appends this mark to the exe link's target once the running file was removed or
// replaced.
const QString kDeletedMark = QStringLiteral(" (deleted)");

QString executableOf(const QString &processFolder)
{
    // An unreadable link gives an empty text, which matches no wanted path.
    QString target = QFile::symLinkTarget(processFolder + QStringLiteral("/exe"));
    if (target.endsWith(kDeletedMark))
        target.chop(kDeletedMark.size());
    return target;
}

bool ownedByThisUser(const QString &processFolder)
{
    struct stat info = {};
    // The owner of /proc/PID is the process's user, compared with the real user id.
    return ::stat(QFile::encodeName(processFolder).constData(), &info) == 0 && info.st_uid == ::getuid();
}

} // namespace

std::optional<qint64> find(const QString &executablePath)
{
    const QString wanted = QFileInfo(executablePath).absoluteFilePath();
    QList<qint64> pids;
    for (const QString &name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isNumber = false;
        const qint64 pid = name.toLongLong(&isNumber);
        // Non-numeric entries such as "self" are skipped, and this process is left out, so it
        // never finds itself.
        if (isNumber && pid != ::getpid())
            pids.append(pid);
    }
    // The directory list is ordered by name, where "10" comes before "9"; sorting the numbers
    // gives the promised process-number order.
    std::sort(pids.begin(), pids.end());
    for (const qint64 pid : pids) {
        const QString folder = QStringLiteral("/proc/") + QString::number(pid);
        // A zombie that still runs the file is skipped through hasEnded.
        if (ownedByThisUser(folder) && !hasEnded(pid) && executableOf(folder) == wanted)
            return pid;
    }
    return std::nullopt;
}

bool askToEnd(qint64 pid)
{
    // Fails, for example, when the process is gone or belongs to another user.
    return ::kill(pid_t(pid), SIGTERM) == 0;
}

bool hasEnded(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    // A stat file that cannot be opened means the process is gone.
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    // The state follows the command name, which is in parentheses and may hold any character.
    const QByteArray line = stat.readAll();
    // The last ')' is searched because the name may hold one itself: in "12 (a) b) S 1", the state
    // two places after the last ')' is 'S'.
    const qsizetype close = line.lastIndexOf(')');
    // A line too short to hold a state counts as ended.
    if (close < 0 || close + 2 >= line.size())
        return true;
    const char state = line.at(close + 2);
    // Z is a zombie waiting to be reaped, X a dead process.
    return state == 'Z' || state == 'X';
}

} // namespace Platform::RunningPrograms
