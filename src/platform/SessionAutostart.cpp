// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SessionAutostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace Platform {

namespace {

// The program as one argument of the entry's Exec key: quoted, with the characters the quotes
// leave special escaped, then each backslash doubled again for the key's own string escapes.
QString execArgument(const QString &program)
{
    // For example, /opt/a$b becomes "/opt/a\\$b" in the file, and one backslash becomes four, so
    // after the key's string escapes and the quoting each character stands for itself.
    QString quoted;
    for (const QChar c : program) {
        // % starts a field code in Exec, so a literal one is written as %%.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$'))
            quoted += QStringLiteral("\\\\") + c;
        else if (c == QLatin1Char('\\'))
            quoted += QStringLiteral("\\\\\\\\");
        else if (c == QLatin1Char('%'))
            quoted += QStringLiteral("%%");
        else
            quoted += c;
    }
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool switchedOff(const QString &path)
{
    QFile file(path);
    // An entry that cannot be read counts as switched off.
    if (!file.open(QIODevice::ReadOnly))
        return true;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QByteArray setting = line.trimmed();
        // Lines match only exactly, after their surrounding blanks are trimmed.
        if (setting == "Hidden=true" || setting == "X-GNOME-Autostart-enabled=false")
            return true;
    }
    return false;
}

QStringList systemEntries(const QString &entryName)
{
    // An unset or empty XDG_CONFIG_DIRS falls back to /etc/xdg; the order is kept and empty parts
    // such as the middle of "/a::/b" are dropped.
    QString folders = qEnvironmentVariable("XDG_CONFIG_DIRS");
    if (folders.isEmpty())
        folders = QStringLiteral("/etc/xdg");
    QStringList entries;
    for (const QString &folder : folders.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString entry = folder + QStringLiteral("/autostart/") + entryName;
        if (QFileInfo::exists(entry))
            entries.append(entry);
    }
    return entries;
}

} // namespace

SessionAutostart::SessionAutostart(const QString &entryName)
    : m_entryName(entryName)
{
}

QString SessionAutostart::entryPath() const
{
    // The user's configuration folder, which QStandardPaths takes from XDG_CONFIG_HOME or else
    // ~/.config.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/") + m_entryName;
}

bool SessionAutostart::enabled() const
{
    // A user entry decides alone, whatever the entries for all users say.
    if (QFileInfo::exists(entryPath()))
        return !switchedOff(entryPath());
    const QStringList system = systemEntries(m_entryName);
    // Only the first entry for all users, the one earliest in XDG_CONFIG_DIRS, counts.
    return !system.isEmpty() && !switchedOff(system.first());
}

bool SessionAutostart::enable(const QString &program)
{
    // A line break would end the Exec line and begin a key of its own.
    if (program.contains(QLatin1Char('\n')) || program.contains(QLatin1Char('\r'))) {
        m_error =
            QStringLiteral("%1 : nom de programme impossible dans une entrée de démarrage").arg(program);
        return false;
    }
    const QString contents =
        QStringLiteral("[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=Kestrivane\n"
                       "Comment=Attend vos clés et disques USB dans la zone de notification pour les "
                       "sauvegarder\n"
                       "Exec=%1 --autostart\n"
                       "Icon=kestrivane\n"
                       "Terminal=false\n"
                       "NoDisplay=true\n"
                       "X-GNOME-Autostart-enabled=true\n")
            .arg(execArgument(program));
    // Desktop entries are read as UTF-8.
    return write(contents.toUtf8());
}

bool SessionAutostart::disable()
{
    // An entry for all users stays in force unless the user's entry of the same name switches it off.
    if (!systemEntries(m_entryName).isEmpty())
        return write("[Desktop Entry]\nType=Application\nName=Kestrivane\nHidden=true\n");
    // With no entry for all users the user's entry can simply go; one that is already absent
    // counts as success.
    QFile entry(entryPath());
    if (entry.exists() && !entry.remove()) {
        m_error = entryPath() + QStringLiteral(" : ") + entry.errorString();
        return false;
    }
    return true;
}

bool SessionAutostart::write(const QByteArray &contents)
{
    const QString path = entryPath();
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(QFileInfo(path).path())) {
        m_error = QFileInfo(path).path() + QStringLiteral(" : impossible de créer le dossier");
        return false;
    }
    // QSaveFile writes a temporary file and renames it only on commit, so a failed write leaves
    // any earlier entry as it was.
    QSaveFile file(path);
    // A short write counts as a failure, like a failed open or commit.
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size() || !file.commit()) {
        m_error = path + QStringLiteral(" : ") + file.errorString();
        return false;
    }
    return true;
}

} // namespace Platform
