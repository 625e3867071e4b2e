// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/ItemRecords.h"

#include <QFile>

#include "backup/BackupArchive.h"
#include "backup/ScruteDossier.h"
#include "core/SystemError.h"
#include "journal/JobRecorder.h"

namespace Backup {

void recordArchiveItems(BackupArchive &archive, Journal::JobRecorder &recorder,
                        std::function<void(const QString &storedName)> alsoOnAdded)
{
    ArchiveEvents &events = archive.writer().events;
    events.confirmProcessItem = [&recorder, alsoOnAdded](const QString &name, ProcessType type) {
        if (type != ProcessType::Add)
            return;
        if (alsoOnAdded)
            alsoOnAdded(name);
        recorder.fileAdded(name);
    };
    events.processItemFailure = [&archive, &recorder](const QString &name, ProcessType, ErrorClass errorClass,
                                                      int code) {
        // Only the refusal of a name already in the archive comes before the
        // file is confirmed; any other failure takes a confirmed file out of
        // the count, which tells what the archive holds.
        const bool wasAdded = !(errorClass == ErrorClass::Archive && code == kDuplicateEntryCode);
        if (const std::optional<QString> message = itemFailureMessage(errorClass, archive.UpdateMode))
            recorder.fileFailed(name, *message, QString::number(code), wasAdded);
    };
    archive.onAddFailure = [&recorder](const QString &path, const QString &message) {
        recorder.fileFailed(path, message, QString(), false);
    };
}

QString unreadableMessage(int error)
{
    return *itemFailureMessage(ErrorClass::FileOpenError, false) + QStringLiteral(" : ") +
           Core::systemErrorText(error);
}

void recordUnreadable(TScruteDossier &scanner, Journal::JobRecorder &recorder)
{
    scanner.OnIllisible = [&recorder](TScruteDossier &, const QByteArray &path, int error) {
        recorder.fileFailed(QFile::decodeName(path), unreadableMessage(error), QString::number(error), false);
    };
}

} // namespace Backup
