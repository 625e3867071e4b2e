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

QString ReadBackFailures(const QString &archive)
{
    QString failures;
    const auto check = [&](const QString &name, const ToolResult &result) {
        if (result.exitCode != 0)
            failures += name + QStringLiteral(":\n") + result.output.left(4000) + QLatin1Char('\n');
    };
    check(QStringLiteral("unzip"), RunTool(QStringLiteral("unzip"), {QStringLiteral("-tqq"), archive}));
    check(QStringLiteral("7z"), RunTool(QStringLiteral("7z"), {QStringLiteral("t"), archive}));
    // Its listing of a large archive runs to hundreds of MB: only its verdict counts.
    QProcess zipinfo;
    zipinfo.setStandardOutputFile(QProcess::nullDevice());
    zipinfo.start(QStringLiteral("zipinfo"), {QStringLiteral("-v"), archive});
    if (!zipinfo.waitForFinished(120000) || zipinfo.exitStatus() != QProcess::NormalExit ||
        zipinfo.exitCode() != 0)
        failures += QStringLiteral("zipinfo:\n") + QString::fromUtf8(zipinfo.readAllStandardError());
    check(QStringLiteral("python"), RunPython(QStringLiteral("import sys, zipfile\n"
                                                             "bad = zipfile.ZipFile(sys.argv[1]).testzip()\n"
                                                             "sys.exit(bad and 'bad entry: ' + bad)\n"),
                                              archive));
    return failures;
}
