#pragma once

#include <QString>
#include <QTime>

// The lines of the daily log: fields each followed by ";", the first one the
// time of day with a kind marker. Texts go in as they are, so a ";" inside one
// (a filter of two patterns) adds a field.
namespace Journal::LogLines {

QString BackupDone(const QTime &time, const QString &source, const QString &archivePath,
                   const QString &filter, bool subfolders);
// A stopped backup: the fields of a finished one, the time marked " Arrêt".
QString BackupStopped(const QTime &time, const QString &source, const QString &archivePath,
                      const QString &filter, bool subfolders);
QString TargetMissing(const QTime &time, const QString &source, const QString &target);
QString SourceMissing(const QTime &time, const QString &source, const QString &target);
QString NetworkHostNotConnected(const QTime &time, const QString &source, const QString &target);
QString FileError(const QTime &time, const QString &name, const QString &message);
// An error that reached the failure handler: the message and the file or
// entry being handled, then the message alone (after its one replacement).
QString ErrorWithItem(const QTime &time, const QString &message, const QString &item);
QString Error(const QTime &time, const QString &message);

// "oui" or "non", as backups record whether subfolders were included.
QString SubfolderWord(bool subfolders);

} // namespace Journal::LogLines
