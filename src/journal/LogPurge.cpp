// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/LogPurge.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include "platform/DataFolder.h"

namespace Journal {

namespace {

// Local wall-clock time without a zone, so that days are whole 24-hour days of
// the clock, the time of day kept, whatever daylight saving did in between.
QDateTime wallClock(const QDateTime &moment)
{
    const QDateTime local = moment.toLocalTime();
    return QDateTime(local.date(), local.time(), Qt::UTC);
}

// The last-write time as the platform's file dates hold it: two-second steps.
QDateTime lastWritten(const QString &path)
{
    const QDateTime written = wallClock(QFileInfo(path).lastModified());
    const QTime time = written.time();
    return QDateTime(written.date(), QTime(time.hour(), time.minute(), time.second() - time.second() % 2),
                     Qt::UTC);
}

} // namespace

LogPurge::LogPurge(Settings settings)
    : m_settings(std::move(settings))
{
    ScruteDossier2.Filtre = QStringLiteral("*.log");
    ScruteDossier2.SousDossier = false;
    ScruteDossier2.MaxPenetration = 10000;
    ScruteDossier2.OnFichier = [this](Backup::TScruteDossier &, const QByteArray &path) {
        ScruteDossier2Fichier(QFile::decodeName(path));
    };
    ScruteDossier2.LetEventsRun = m_settings.letEventsRun;
}

void LogPurge::PurgeLogs()
{
    // A purge asked for while one runs (its walk lets events run) would only
    // walk the same files again.
    const Core::Options options = m_settings.options();
    if (m_running || !options.purgeLogs)
        return;
    m_running = true;
    const auto done = qScopeGuard([this] { m_running = false; });
    ScruteDossier2.Dossier = Platform::DataFolder() + QLatin1Char('/');
    ScruteDossier2.Execute();
}

void LogPurge::ScruteDossier2Fichier(const QString &path)
{
    const QDateTime now = wallClock(m_settings.clock());
    const QDateTime limit =
        QDateTime(now.date().addDays(-m_settings.options().logDaysKept), now.time(), Qt::UTC);
    if (lastWritten(path) < limit)
        QFile::remove(path);
}

} // namespace Journal
