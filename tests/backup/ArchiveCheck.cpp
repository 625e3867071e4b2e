// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ArchiveCheck.h"

#include <algorithm>

#include <QProcess>

// Standard error is merged into the output. A run still going after 60 s returns the default
// result: exit code -1 and no output. A crash also gives -1, but keeps its output.
ToolResult runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

ToolResult runPythonTool(const QString &script, const QString &archive, const QString &password)
{
    // The password is passed as sys.argv[2] even when it is empty.
    return runTool(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, archive, password});
}

QString readBackFailures(const QString &archive)
{
    QString failures;
    const auto check = [&](const QString &name, const ToolResult &result) {
        // Each reader that fails adds its name and at most the first 4000 characters of what it
        // printed.
        if (result.exitCode != 0)
            failures += name + QStringLiteral(":\n") + result.output.left(4000) + QLatin1Char('\n');
    };
    check(QStringLiteral("unzip"), runTool(QStringLiteral("unzip"), {QStringLiteral("-tqq"), archive}));
    check(QStringLiteral("7z"), runTool(QStringLiteral("7z"), {QStringLiteral("t"), archive}));
    // Its listing of a large archive runs to hundreds of MB: only its verdict counts.
    QProcess zipinfo;
    // zipinfo's standard output is thrown away. A run past 120 s, a crash or a nonzero exit code
    // counts as a failure, reported with its standard error alone.
    zipinfo.setStandardOutputFile(QProcess::nullDevice());
    zipinfo.start(QStringLiteral("zipinfo"), {QStringLiteral("-v"), archive});
    if (!zipinfo.waitForFinished(120000) || zipinfo.exitStatus() != QProcess::NormalExit ||
        zipinfo.exitCode() != 0)
        failures += QStringLiteral("zipinfo:\n") + QString::fromUtf8(zipinfo.readAllStandardError());
    // testzip returns the first entry with a bad CRC, or None. sys.exit(None) exits with 0, while
    // sys.exit with a string prints it and exits with 1.
    check(QStringLiteral("python"),
          runPythonTool(QStringLiteral("import sys, zipfile\n"
                                       "bad = zipfile.ZipFile(sys.argv[1]).testzip()\n"
                                       "sys.exit(bad and 'bad entry: ' + bad)\n"),
                        archive));
    return failures;
}

QList<std::pair<QByteArray, bool>> storedNames(const QString &archive)
{
    // Names without the flag are read as CP437, which gives every byte back.
    const ToolResult listed = runTool(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import sys, zipfile\n"
                        "for i in zipfile.ZipFile(sys.argv[1]).infolist():\n"
                        "    utf8 = bool(i.flag_bits & 0x800)\n"
                        "    print(i.orig_filename.encode('utf-8' if utf8 else 'cp437').hex(), int(utf8))\n"),
         archive});
    QList<std::pair<QByteArray, bool>> names;
    // Each line holds hex name bytes, a space, then 1 or 0 for the flag; empty lines are skipped.
    for (const QString &line : listed.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        names.append({QByteArray::fromHex(line.section(QLatin1Char(' '), 0, 0).toLatin1()),
                      line.section(QLatin1Char(' '), 1) == QStringLiteral("1")});
    // Sorting by bytes, then by flag, makes results comparable whatever the archive's entry order.
    std::sort(names.begin(), names.end());
    return names;
}
