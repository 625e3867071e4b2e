// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "restore/ArchiveCommands.h"

#include <cstdio>
#include <ctime>

#include <QFile>
#include <QTextStream>

#include "archive/ArchiveReader.h"
#include "restore/Restorer.h"

namespace Restore {

namespace {

using Archive::ArchiveEntry;
using Archive::ArchiveReader;

// Exit code for an archive or output stream that cannot be opened.
constexpr int kCannotOpen = 1;
// Exit code for a missing password or an unknown conflict answer.
constexpr int kUsage = 2;

// Formats epoch seconds in local time, for example "2024-03-01 09:15:00" (19 characters, within
// the 32-byte buffer), and gives "?" when the time cannot be converted or formatted.
QByteArray dateText(qint64 seconds)
{
    const time_t time = time_t(seconds);
    struct tm parts = {};
    char text[32] = {};
    if (!::localtime_r(&time, &parts) || ::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts) == 0)
        return "?";
    return text;
}

// True only when the archive has encrypted entries and the password is empty; an empty password
// counts as none. It then names the archive on the error stream so the caller can return kUsage.
bool needsPassword(const ArchiveReader &reader, const QString &password, QTextStream &err)
{
    if (!reader.hasEncryptedEntries() || !password.isEmpty())
        return false;
    err << reader.path() << " : archive chiffrée, donnez son mot de passe avec --password-file\n";
    return true;
}

int failedOpen(const ArchiveReader &reader, QTextStream &err)
{
    err << reader.errorString() << '\n';
    // A reader that opened but found the archive damaged gives kDamaged (4); any other open
    // failure gives kCannotOpen (1).
    return reader.damaged() ? kDamaged : kCannotOpen;
}

} // namespace

int listArchive(const QString &archive, QTextStream &err)
{
    ArchiveReader reader(archive);
    if (!reader.open())
        return failedOpen(reader, err);
    // Names go out as their bytes, whatever their encoding.
    QFile out;
    // A QFile over stdout writes the stored name bytes unchanged; a QTextStream would re-encode
    // them.
    if (!out.open(stdout, QIODevice::WriteOnly))
        return kCannotOpen;
    reader.forEachEntry([&](const ArchiveEntry &entry) {
        const bool folder = entry.kind == ArchiveEntry::Kind::Folder;
        out.write(QByteArray::number(entry.size) + '\t' + dateText(entry.modified) + '\t' + entry.name +
                  (folder ? "/\n" : "\n"));
        // Returning true keeps the reader walking; every entry is listed, refused or not.
        return true;
    });
    // The listing is flushed before the refusals are written, so it is complete on stdout first.
    out.flush();
    for (const auto &[index, message] : reader.refusals())
        err << message << '\n';
    // Any refused entry makes the listing end with kDamaged, even though all names were printed.
    return reader.refusals().empty() ? 0 : kDamaged;
}

int checkArchive(const QString &archive, const QString &password, QTextStream &out, QTextStream &err)
{
    ArchiveReader reader(archive);
    if (!reader.open())
        return failedOpen(reader, err);
    if (needsPassword(reader, password, err))
        return kUsage;
    reader.setPassword(password);
    quint64 checked = 0;
    quint64 damaged = 0;
    // Every entry is counted. A file is damaged if reading its data reports a problem; any other
    // kind is damaged only if the reader refused it.
    reader.forEachEntry([&](const ArchiveEntry &entry) {
        ++checked;
        std::optional<QString> problem;
        if (entry.kind == ArchiveEntry::Kind::File)
            problem = reader.readData(entry, [](const char *, qint64) { return true; });
        else if (const auto refused = reader.refusals().find(entry.index); refused != reader.refusals().end())
            problem = refused->second;
        if (problem) {
            ++damaged;
            err << *problem << '\n';
            // Flushing after each message shows damage as it is found during a long check.
            err.flush();
        }
        return true;
    });
    out << checked << " entrées vérifiées, " << damaged << " endommagées\n";
    // For example, 1000 entries checked with 2 damaged prints "1000 entrées vérifiées, 2
    // endommagées" and returns 4.
    return damaged == 0 ? 0 : kDamaged;
}

int restoreArchive(const RestoreRequest &request, QTextStream &out, QTextStream &err)
{
    Conflict conflict = Conflict::Skip;
    // The conflict answer is checked before the archive is opened, so a wrong answer fails with 2
    // at once. An empty answer is not "skip" and is also refused.
    if (request.onConflict == QStringLiteral("replace"))
        conflict = Conflict::Replace;
    else if (request.onConflict == QStringLiteral("keep-both"))
        conflict = Conflict::KeepBoth;
    else if (request.onConflict != QStringLiteral("skip")) {
        err << "Réponse inconnue pour un fichier déjà présent : " << request.onConflict << '\n';
        return kUsage;
    }
    ArchiveReader reader(request.archive);
    if (!reader.open())
        return failedOpen(reader, err);
    if (needsPassword(reader, request.password, err))
        return kUsage;
    reader.setPassword(request.password);
    Restorer restorer(reader, request.destination);
    restorer.conflict = conflict;
    if (!request.only.isEmpty()) {
        // The pattern is encoded with the local file-name encoding so it matches the stored name
        // bytes.
        const QByteArray pattern = QFile::encodeName(request.only);
        restorer.selected = [pattern](const ArchiveEntry &entry) { return matchesOnly(pattern, entry.name); };
    }
    const RestoreSummary summary = restorer.run();
    for (const QString &failure : summary.failures)
        err << failure << '\n';
    out << "Restaurés : " << summary.restored << ", ignorés (déjà présents) : " << summary.skipped
        << ", en échec : " << summary.failures.size() << '\n';
    // The summary line is printed even when there are failures; any failure makes the exit code 4.
    return summary.failures.isEmpty() ? 0 : kDamaged;
}

} // namespace Restore
