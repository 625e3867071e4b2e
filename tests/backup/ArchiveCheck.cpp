#include "ArchiveCheck.h"

#include <algorithm>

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

QList<std::pair<QByteArray, bool>> StoredNames(const QString &archive)
{
    // Names without the flag are read as CP437, which gives every byte back.
    const ToolResult listed = RunTool(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import sys, zipfile\n"
                        "for i in zipfile.ZipFile(sys.argv[1]).infolist():\n"
                        "    utf8 = bool(i.flag_bits & 0x800)\n"
                        "    print(i.orig_filename.encode('utf-8' if utf8 else 'cp437').hex(), int(utf8))\n"),
         archive});
    QList<std::pair<QByteArray, bool>> names;
    for (const QString &line : listed.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        names.append({QByteArray::fromHex(line.section(QLatin1Char(' '), 0, 0).toLatin1()),
                      line.section(QLatin1Char(' '), 1) == QStringLiteral("1")});
    std::sort(names.begin(), names.end());
    return names;
}
