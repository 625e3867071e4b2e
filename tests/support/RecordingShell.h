#pragma once

#include <QList>
#include <QPair>
#include <QStringList>

#include "platform/Shell.h"

// A shell that hands nothing to the desktop and keeps every request.
class RecordingShell final : public Platform::Shell
{
public:
    bool open(const QString &fileOrUrl) override;
    bool explore(const QString &folder) override;
    bool startDetached(const QString &program, const QStringList &arguments) override;

    QStringList opened;
    QStringList explored;
    QList<QPair<QString, QStringList>> started;
};
