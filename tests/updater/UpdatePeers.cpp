// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "UpdatePeers.h"

#include <cstdio>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

// The interpreter that serves the test site and writes the archives.
const QString kPython = QStringLiteral("/usr/bin/python3");

// Runs a tool to its end with input on standard input; when it fails to start or exits abnormally
// or with a non-zero code, it writes the program name and reason into problem and returns false,
// and otherwise leaves problem untouched.
bool runTool(const QString &program, const QStringList &arguments, QString *problem,
             const QByteArray &input = {})
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(10000)) {
        *problem = program + QStringLiteral(" : ") + process.errorString();
        return false;
    }
    // Closing the write channel gives the tool the end of its input, which json.load in the
    // archive script reads up to.
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *problem = program + QStringLiteral(" : ") + QString::fromLocal8Bit(process.readAllStandardError());
        return false;
    }
    return true;
}

} // namespace

TestSite::TestSite()
{
    // Port 0 lets the system choose a free port; -u keeps Python's output unbuffered so the line
    // naming the port arrives while the server runs; both channels are merged so that line is read
    // wherever it is printed.
    m_server.setProgram(kPython);
    m_server.setArguments({QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"),
                           QStringLiteral("0"), QStringLiteral("--bind"), QStringLiteral("127.0.0.1"),
                           QStringLiteral("--directory"), m_root.path()});
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    m_server.start();
    if (!m_server.waitForStarted(10000)) {
        m_problem = m_server.errorString();
        return;
    }
    // The server names the port it was given once it listens.
    static const QRegularExpression serving(QStringLiteral("port (\\d+)"));
    QByteArray output;
    // Output is gathered across reads, since the line may arrive in pieces; each wait lasts up to
    // 20 seconds, and the first match ends the constructor with m_url set.
    while (m_server.waitForReadyRead(20000)) {
        output += m_server.readAll();
        const QRegularExpressionMatch match = serving.match(QString::fromUtf8(output));
        if (match.hasMatch()) {
            m_url = QStringLiteral("http://127.0.0.1:") + match.captured(1);
            return;
        }
    }
    // No port was seen: url() stays empty and problem() holds everything the server printed.
    m_problem = QStringLiteral("http.server: ") + QString::fromUtf8(output);
}

TestSite::~TestSite()
{
    // terminate asks the server to stop; kill follows only when it has not ended within 10
    // seconds.
    m_server.terminate();
    if (!m_server.waitForFinished(10000))
        m_server.kill();
    m_server.waitForFinished(10000);
}

void TestSite::put(const QString &relative, const QByteArray &bytes) const
{
    // The path is under the served folder; parent folders are made first, and a file that cannot
    // be opened is left unwritten without report.
    const QString file = path(relative);
    QDir().mkpath(QFileInfo(file).path());
    QFile out(file);
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(bytes);
}

SigningKey::SigningKey()
{
    // -G makes a key pair and -W leaves it without password; -p and -s place both files in m_dir,
    // and a failure lands in m_problem.
    runTool(QStringLiteral("minisign"),
            {QStringLiteral("-G"), QStringLiteral("-W"), QStringLiteral("-p"),
             m_dir.filePath(QStringLiteral("key.pub")), QStringLiteral("-s"),
             m_dir.filePath(QStringLiteral("key.sec"))},
            &m_problem);
}

QByteArray SigningKey::publicKey() const
{
    QFile file(m_dir.filePath(QStringLiteral("key.pub")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool SigningKey::sign(const QString &file, bool legacy, const QString &trustedComment) const
{
    QStringList arguments{QStringLiteral("-S"), QStringLiteral("-s"),
                          m_dir.filePath(QStringLiteral("key.sec")), QStringLiteral("-m"), file};
    // -l asks for the legacy form, which signs the file itself.
    if (legacy)
        arguments.prepend(QStringLiteral("-l"));
    // Without -t minisign writes its own trusted comment.
    if (!trustedComment.isEmpty())
        arguments << QStringLiteral("-t") << trustedComment;
    QString problem;
    const bool signedOk = runTool(QStringLiteral("minisign"), arguments, &problem);
    if (!signedOk)
        std::fprintf(stderr, "%s\n", qPrintable(problem));
    return signedOk;
}

ZipEntry ZipEntry::link(const QString &name, const QByteArray &target)
{
    // A link's data is its target and its rights are 0777; the symlink flag makes the archive
    // script mark the entry as a link.
    ZipEntry entry(name, target, 0777);
    entry.symlink = true;
    return entry;
}

ZipEntry ZipEntry::fileThen(const QString &name, const QString &file, const QByteArray &tail, int rights)
{
    ZipEntry entry(name, tail, rights);
    entry.sourceFile = file;
    return entry;
}

// The entries reach the script as compact JSON on standard input, with data in base64 since it may
// be binary.
bool writeZip(const QString &path, const QList<ZipEntry> &entries)
{
    QDir().mkpath(QFileInfo(path).path());
    QJsonArray list;
    for (const ZipEntry &entry : entries) {
        list.append(QJsonObject{{QStringLiteral("name"), entry.name},
                                {QStringLiteral("data"), QString::fromLatin1(entry.data.toBase64())},
                                {QStringLiteral("mode"), entry.mode},
                                {QStringLiteral("symlink"), entry.symlink},
                                {QStringLiteral("source"), entry.sourceFile}});
    }
    // create_system 3 marks each entry as made on Unix, so the upper 16 bits of external_attr
    // carry its file type and rights; a name ending in '/' becomes a folder, and every entry
    // carries the same fixed time.
    static const QString script = QStringLiteral(R"(
import base64, json, stat, sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as archive:
    for entry in json.load(sys.stdin):
        info = zipfile.ZipInfo(entry['name'], (2026, 1, 2, 3, 4, 6))
        info.create_system = 3
        kind = stat.S_IFLNK if entry['symlink'] else (stat.S_IFDIR if entry['name'].endswith('/') else stat.S_IFREG)
        info.external_attr = (kind | entry['mode']) << 16
        data = base64.b64decode(entry['data'])
        if entry['source']:
            with open(entry['source'], 'rb') as source:
                data = source.read() + data
        # Large programs are stored, which keeps the tests quick.
        info.compress_type = zipfile.ZIP_STORED if len(data) > (1 << 20) else zipfile.ZIP_DEFLATED
        archive.writestr(info, data)
)");
    QString problem;
    const bool written = runTool(kPython, {QStringLiteral("-c"), script, path}, &problem,
                                 QJsonDocument(list).toJson(QJsonDocument::Compact));
    if (!written)
        std::fprintf(stderr, "%s\n", qPrintable(problem));
    return written;
}

QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    // Hidden and system entries are included, down through every subfolder.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // A folder's own time changes with the files made and removed in it: only files count.
        QByteArray content = QByteArray::number(int(info.permissions()), 16) + ':';
        if (info.isFile())
            content += QByteArray::number(info.lastModified().toMSecsSinceEpoch()) + ':';
        QFile file(info.filePath());
        if (info.isFile() && file.open(QIODevice::ReadOnly))
            content += file.readAll();
        // The key is the path relative to folder, leading separator kept, so two snapshots of one
        // folder compare entry by entry.
        files.insert(info.filePath().mid(folder.size()), content);
    }
    return files;
}
