#pragma once

#include <QStringList>

#include "platform/Shell.h"

// A shell that records what it was asked to open or start, and starts nothing.
class RecordingShell final : public Platform::Shell
{
public:
    bool open(const QString &fileOrUrl) override
    {
        opened.append(fileOrUrl);
        return true;
    }
    bool explore(const QString &folder) override
    {
        explored.append(folder);
        return true;
    }
    bool startDetached(const QString &program, const QStringList &) override
    {
        started.append(program);
        return true;
    }

    QStringList opened;
    QStringList explored;
    QStringList started;
};
