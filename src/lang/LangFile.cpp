// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "lang/LangFile.h"

#include <QCoreApplication>

#include "core/DataFolder.h"
#include "settings/IniFile.h"

namespace Lang {

LangFile::LangFile(QStringList paths)
    : m_paths(std::move(paths))
{
}

LangFile LangFile::installed()
{
    const QString name = QStringLiteral("/lang.ini");
    return LangFile({Core::DataFolder() + name, QCoreApplication::applicationDirPath() + name});
}

LangFile LangFile::snapshot() const
{
    LangFile read(m_paths);
    read.m_read.emplace();
    for (const QString &path : m_paths)
        read.m_read->append(Settings::IniFile(path));
    return read;
}

QString LangFile::value(const QString &section, const QString &key) const
{
    // A lookup outside a snapshot reads the files one by one and stops at the first answer.
    if (!m_read) {
        for (const QString &path : m_paths) {
            const QString found = Settings::IniFile(path).readString(section, key, QString());
            if (!found.isEmpty())
                return found;
        }
        return {};
    }
    for (const Settings::IniFile &file : *m_read) {
        const QString found = file.readString(section, key, QString());
        if (!found.isEmpty())
            return found;
    }
    return {};
}

bool LangFile::hasSection(const QString &section) const
{
    for (const QString &path : m_paths) {
        if (Settings::IniFile(path).sectionExists(section))
            return true;
    }
    return false;
}

QString chooseLanguage(const QString &argument, const QString &remembered, const QLocale &desktop)
{
    if (!argument.isEmpty())
        return argument;
    if (!remembered.isEmpty())
        return remembered;
    switch (desktop.language()) {
    case QLocale::English:
        return QStringLiteral("ENGLISH");
    case QLocale::Spanish:
        return QStringLiteral("SPANISH");
    default:
        return QStringLiteral("FRENCH");
    }
}

QString helpPage(const QString &languageName)
{
    if (languageName.compare(QLatin1String("ENGLISH"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Kestrivane-en.html");
    if (languageName.compare(QLatin1String("SPANISH"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Kestrivane-es.html");
    return QStringLiteral("Kestrivane.html");
}

Core::MessageLabels sectionMessages(LangFile file, const QString &section)
{
    return Core::MessageLabels(
        [file = std::move(file), section](const QString &name) { return file.value(section, name); });
}

Core::MessageLabels localeMessages(const QLocale &locale)
{
    return sectionMessages(LangFile::installed(), chooseLanguage(QString(), QString(), locale));
}

QString rememberedLanguage()
{
    // The main window keeps its controls in serie.ini under its own name; Edit_20 holds the choice.
    return Settings::IniFile(Core::DataFolder() + QStringLiteral("/serie.ini"))
        .readString(QStringLiteral("Form1"), QStringLiteral("Edit_20"), QString())
        .trimmed();
}

QString interfaceLanguage(const QLocale &desktop)
{
    return chooseLanguage(QString(), rememberedLanguage(), desktop);
}

Core::MessageLabels interfaceMessages(const QLocale &desktop)
{
    return sectionMessages(LangFile::installed(), interfaceLanguage(desktop));
}

} // namespace Lang
