#include "support/RecordingShell.h"

bool RecordingShell::open(const QString &fileOrUrl)
{
    opened.append(fileOrUrl);
    return true;
}

bool RecordingShell::explore(const QString &folder)
{
    explored.append(folder);
    return true;
}

bool RecordingShell::startDetached(const QString &program, const QStringList &arguments)
{
    started.append({program, arguments});
    return true;
}
