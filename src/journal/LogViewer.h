#pragma once

#include <QString>

// The title the log viewer gives a file.
namespace Journal::LogViewer {

// "Historique du dd/mm/yyyy", the date taken from the characters of the file's
// name at the places of yyyymmdd; a name too short gives what it has.
QString Caption(const QString &logFile);

} // namespace Journal::LogViewer
