// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/ItemRecords.h"

#include <QFile>

#include "backup/BackupArchive.h"
#include "backup/ScruteDossier.h"
#include "core/SystemError.h"
#include "journal/JobRecorder.h"

namespace Backup {

void RecordArchiveItems(BackupArchive &archive, Journal::JobRecorder &recorder,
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
        if (const std::optional<QString> message = ItemFailureMessage(errorClass, archive.UpdateMode))
            recorder.fileFailed(name, *message, QString::number(code), wasAdded);
    };
    archive.onAddFailure = [&recorder](const QString &path, const QString &message) {
        recorder.fileFailed(path, message, QString(), false);
    };
}

QString UnreadableMessage(int error)
{
    return *ItemFailureMessage(ErrorClass::FileOpenError, false) + QStringLiteral(" : ") +
           Core::SystemErrorText(error);
}

void RecordUnreadable(TScruteDossier &scanner, Journal::JobRecorder &recorder)
{
    scanner.OnIllisible = [&recorder](TScruteDossier &, const QByteArray &path, int error) {
        recorder.fileFailed(QFile::decodeName(path), UnreadableMessage(error), QString::number(error), false);
    };
}

} // namespace Backup
