#include "journal/LogLines.h"

#include "core/DateText.h"

namespace Journal::LogLines {

namespace {

const QString kError = QStringLiteral(" Erreur;");
const QString kFileError = QStringLiteral(" Erreur F ;");
const QString kStopped = QStringLiteral(" Arrêt");

QString backupFields(const QString &source, const QString &archivePath, const QString &filter,
                     bool subfolders)
{
    return QLatin1Char(';') + source + QLatin1Char(';') + archivePath + QLatin1Char(';') + filter +
           QLatin1Char(';') + SubfolderWord(subfolders) + QLatin1Char(';');
}

} // namespace

QString SubfolderWord(bool subfolders)
{
    return subfolders ? QStringLiteral("oui") : QStringLiteral("non");
}

QString BackupDone(const QTime &time, const QString &source, const QString &archivePath,
                   const QString &filter, bool subfolders)
{
    return Core::TimeText(time) + backupFields(source, archivePath, filter, subfolders);
}

QString BackupStopped(const QTime &time, const QString &source, const QString &archivePath,
                      const QString &filter, bool subfolders)
{
    return Core::TimeText(time) + kStopped + backupFields(source, archivePath, filter, subfolders);
}

QString TargetMissing(const QTime &time, const QString &source, const QString &target)
{
    return Core::TimeText(time) + kError + source + QStringLiteral(";Cible non présente  ") + target +
           QStringLiteral(";;;");
}

QString SourceMissing(const QTime &time, const QString &source, const QString &target)
{
    return Core::TimeText(time) + kError + QStringLiteral("Source non présente ") + source +
           QLatin1Char(';') + target + QStringLiteral(";;;");
}

QString NetworkHostNotConnected(const QTime &time, const QString &source, const QString &target)
{
    return Core::TimeText(time) + kError + source + QStringLiteral(";Ordinateur Réseau non connecté...  ") +
           target + QStringLiteral(";;;");
}

QString FileError(const QTime &time, const QString &name, const QString &message)
{
    return Core::TimeText(time) + kFileError + name + QLatin1Char(';') + message + QStringLiteral(" : ;;;");
}

QString ErrorWithItem(const QTime &time, const QString &message, const QString &item)
{
    return Core::TimeText(time) + kFileError + message + QLatin1Char(';') + item + QStringLiteral(";;;");
}

QString Error(const QTime &time, const QString &message)
{
    return Core::TimeText(time) + kError + message + QStringLiteral(";;;;");
}

} // namespace Journal::LogLines
