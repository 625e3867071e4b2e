#pragma once

#include <QString>
#include <QStringList>

// Independent readers of the archives the tests write.
struct ToolResult
{
    int exitCode = -1;
    QString output;
};

ToolResult RunTool(const QString &program, const QStringList &arguments);

// Runs a Python snippet with the archive path as sys.argv[1] and an optional
// password (text) as sys.argv[2].
ToolResult RunPython(const QString &script, const QString &archive, const QString &password = QString());

// Reads the archive back with unzip -t, 7z t, zipinfo -v and Python's
// zipfile (every entry's CRC); returns what the readers that failed said,
// empty when all four read it.
QString ReadBackFailures(const QString &archive);
