// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/ScheduleFile.h"

#include <QFile>

#include "core/Failure.h"
#include "core/TextFile.h"
#include "platform/DataFolder.h"

namespace Schedule {

namespace {

// A file edited by hand often lacks the line end of its last line; without
// one, an appended line would be glued to it and lost past its thirteenth field.
bool lastLineUnterminated(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Core::Failure(
            QStringLiteral("Impossible d'ajouter une ligne à %1 : %2").arg(path, file.errorString()));
    }
    const qint64 size = file.size();
    if (size == 0)
        return false;
    if (!file.seek(size - 1))
        throw Core::Failure(QStringLiteral("Impossible de lire %1 : %2").arg(path, file.errorString()));
    return file.read(1) != "\n";
}

} // namespace

QString scheduleFilePath()
{
    return Platform::DataFolder() + QStringLiteral("/cron-qv.dat");
}

ScheduleFileLines readScheduleFile(const QString &path)
{
    ScheduleFileLines read;
    read.lines = Core::TextFile::readLines(path, kMaxLineBytes, &read.tooLong);
    return read;
}

QString tooLongLineMessage(const QString &path, int number)
{
    return QStringLiteral(
               "Ligne %1 de %2 trop longue (plus de %3 Kio) : ignorée, le fichier est laissé tel quel")
        .arg(number)
        .arg(path)
        .arg(kMaxLineBytes / 1024);
}

void CreateScheduleFile(const QString &path)
{
    WriteFirstLine(path, QString());
}

void WriteFirstLine(const QString &path, const QString &text)
{
    Core::TextFile::writeLines(path, {text});
}

void AppendLine(const QString &path, const QString &text)
{
    if (lastLineUnterminated(path))
        Core::TextFile::appendLine(path, QString()); // ends the last line
    Core::TextFile::appendLine(path, text);
}

void AppendScheduleLine(const QString &path, const ScheduleLine &line)
{
    AppendLine(path, line.toText());
}

void writeScheduleFile(const QString &path, const QStringList &lines)
{
    Core::TextFile::writeLines(path, lines);
}

} // namespace Schedule
