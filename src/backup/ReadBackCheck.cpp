// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/ReadBackCheck.h"

#include <optional>

#include <QElapsedTimer>

#include "archive/ArchiveReader.h"
#include "backup/ArchiveEvents.h"
#include "core/Failure.h"
#include "platform/CachedPages.h"

namespace Backup {

ReadBackCheck::ReadBackCheck()
    : ReadBackCheck(&Platform::dropCachedPages)
{
}

ReadBackCheck::ReadBackCheck(DropPages dropPages)
    : m_dropPages(std::move(dropPages))
{
}

void ReadBackCheck::check(int writtenFile, quint64 writtenFrom, const QString &password,
                          const std::function<void()> &whileReading) const
{
    const auto failed = [](const QString &why) {
        return Core::Failure(kReadBackFailedMessage, Core::Failure::Kind::Other, why);
    };
    // Where the system keeps the pages anyway (some network and FUSE file
    // systems), the check still reads every entry through the reader.
    m_dropPages(writtenFile);
    QElapsedTimer sinceReport;
    sinceReport.start();
    // A directory of many entries takes a while to read back too.
    const auto report = [&] {
        if (sinceReport.elapsed() < kProgressHeartbeat.count())
            return;
        sinceReport.start();
        if (whileReading)
            whileReading();
    };
    Archive::ArchiveReader reader(Platform::openFilePath(writtenFile));
    reader.setPassword(password);
    reader.setWhileReading(report);
    if (!reader.open())
        throw failed(reader.errorString());
    if (!reader.refusals().empty())
        throw failed(reader.refusals().begin()->second);

    std::optional<QString> problem;
    const bool listed = reader.forEachEntry([&](const Archive::ArchiveEntry &entry) {
        report();
        if (entry.kind != Archive::ArchiveEntry::Kind::Folder && entry.localHeaderOffset >= writtenFrom)
            problem = reader.readData(entry, [&](const char *, qint64) {
                report();
                return true;
            });
        // An entry kept as it was stored under an earlier password: this run can neither read nor
        // change it.
        if (problem && entry.encrypted && reader.passwordRefused())
            problem.reset();
        report();
        return !problem;
    });
    if (problem)
        throw failed(*problem);
    if (!listed)
        throw failed(reader.errorString());
}

} // namespace Backup
