// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <unistd.h>

#include <QDir>
#include <QProcess>
#include <QString>

// A tmpfs mounted for the life of the object; needs root and a system that lets
// this process mount. source is what the mount table shows as its device;
// options go to mount's -o, such as "size=1m".
class RootMount final
{
public:
    RootMount(const QString &folder, const QString &source = QStringLiteral("tmpfs"),
              const QString &options = QString())
        : m_folder(folder)
    {
        if (::geteuid() != 0) {
            m_problem = QStringLiteral("mounting needs root");
            return;
        }
        QDir().mkpath(folder);
        QProcess mount;
        QStringList arguments{QStringLiteral("-t"), QStringLiteral("tmpfs")};
        if (!options.isEmpty())
            arguments << QStringLiteral("-o") << options;
        mount.start(QStringLiteral("mount"), arguments << source << folder);
        mount.waitForFinished();
        if (mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0)
            m_problem =
                QStringLiteral("mount refused: ") + QString::fromLocal8Bit(mount.readAllStandardError());
        m_mounted = m_problem.isEmpty();
    }
    ~RootMount()
    {
        unmount();
        QDir().rmdir(m_folder);
    }
    RootMount(const RootMount &) = delete;
    RootMount &operator=(const RootMount &) = delete;

    void unmount()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {m_folder});
        m_mounted = false;
    }

    // Empty when the mount is in place; else why a test must be skipped.
    QString problem() const { return m_problem; }

private:
    QString m_folder;
    QString m_problem;
    bool m_mounted = false;
};
