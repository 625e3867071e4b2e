// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <climits>

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

// Files whose names a QString cannot carry (bytes that are not UTF-8) and
// paths longer than the system allows, made and read by Python with bytes
// paths, so that the test does not go through the code it checks. Names
// cross the command line in hexadecimal.
namespace RawNames {

inline QByteArray runPython(const QString &script, const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return "failed: " + process.readAllStandardError();
    return process.readAllStandardOutput();
}

// Removes a folder at the end of a test whatever its names: QTemporaryDir
// cannot remove a file whose name a QString does not carry.
class RemovedAtEnd final
{
public:
    explicit RemovedAtEnd(const QString &folder)
        : m_folder(folder)
    {
    }
    ~RemovedAtEnd() { QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), m_folder}); }
    RemovedAtEnd(const RemovedAtEnd &) = delete;
    RemovedAtEnd &operator=(const RemovedAtEnd &) = delete;

private:
    QString m_folder;
};

// Makes a file of each name in the folder, holding its own name.
inline bool makeFiles(const QString &folder, const QList<QByteArray> &names)
{
    QStringList arguments{folder};
    for (const QByteArray &name : names)
        arguments << QString::fromLatin1(name.toHex());
    return runPython(QStringLiteral("import os, sys\n"
                                    "folder = os.fsencode(sys.argv[1])\n"
                                    "for name in sys.argv[2:]:\n"
                                    "    name = bytes.fromhex(name)\n"
                                    "    with open(os.path.join(folder, name), 'wb') as f:\n"
                                    "        f.write(name)\n"),
                     arguments)
        .isEmpty();
}

// The names of the entries of a folder, sorted, each file checked to hold its own name.
inline QList<QByteArray> filesIn(const QString &folder)
{
    const QByteArray listed =
        runPython(QStringLiteral("import os, sys\n"
                                 "folder = os.fsencode(sys.argv[1])\n"
                                 "for name in sorted(os.listdir(folder)):\n"
                                 "    with open(os.path.join(folder, name), 'rb') as f:\n"
                                 "        assert f.read() == name, name\n"
                                 "    print(name.hex())\n"),
                  {folder});
    QList<QByteArray> names;
    for (const QByteArray &line : listed.split('\n')) {
        if (!line.isEmpty())
            names << QByteArray::fromHex(line);
    }
    return names;
}

// Folders nested under root, made one step at a time from the one above, until
// the path passes PATH_MAX, with the file "profond.txt" in the deepest. The
// tree is removed the same way: a full path cannot reach its end.
class OverlongTree final
{
public:
    explicit OverlongTree(const QString &root)
        : m_removal(root)
    {
        m_refused = runPython(QStringLiteral("import os, sys\n"
                                             "path = os.fsencode(sys.argv[1])\n"
                                             "os.chdir(path)\n"
                                             "limit = int(sys.argv[2])\n"
                                             "refused = None\n"
                                             "while len(path) < limit + 300:\n"
                                             "    os.mkdir(b'd' * 200)\n"
                                             "    os.chdir(b'd' * 200)\n"
                                             "    path += b'/' + b'd' * 200\n"
                                             "    if refused is None and len(path) >= limit:\n"
                                             "        refused = path\n"
                                             "open('profond.txt', 'w').write('x')\n"
                                             "print(refused.decode())\n"),
                              {root, QString::number(PATH_MAX)})
                        .trimmed();
    }

    // The first folder whose path the system refuses as too long.
    QString refusedFolder() const { return QString::fromUtf8(m_refused); }

private:
    RemovedAtEnd m_removal;
    QByteArray m_refused;
};

} // namespace RawNames
