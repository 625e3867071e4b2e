#include "ArchiveCheck.h"

#include <QProcess>

ToolResult RunTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

ToolResult RunPython(const QString &script, const QString &archive, const QString &password)
{
    return RunTool(QStringLiteral("python3"), {QStringLiteral("-c"), script, archive, password});
}
