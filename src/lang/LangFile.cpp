// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "lang/LangFile.h"

#include <optional>

#include <QCoreApplication>
#include <QFileInfo>

#include "platform/DataFolder.h"
#include "settings/IniFile.h"

namespace Lang {

// One searched copy: its path, the time and size seen at its last parse, and the parsed file. A
// null time with size -1 stands for a missing file. ini stays empty until the first lookup.
struct LangFile::Loaded
{
    QString path;
    QDateTime modified;
    qint64 size = -1;
    std::optional<Settings::IniFile> ini;
};

// Each path starts unparsed. The list sits behind a shared pointer, so copies of this LangFile,
// such as the one a message-label lambda holds, share the parsed files and their cache.
LangFile::LangFile(QStringList paths)
    : m_files(std::make_shared<QList<Loaded>>())
{
    for (QString &path : paths)
        m_files->append({std::move(path), {}, -1, std::nullopt});
}

const Settings::IniFile &LangFile::read(Loaded &file) const
{
    const QFileInfo info(file.path);
    const QDateTime modified = info.exists() ? info.lastModified() : QDateTime();
    const qint64 size = info.exists() ? info.size() : -1;
    // Parses again when the file was never parsed or its time or size differs from the last seen.
    // A file that appears or disappears changes them too. The method is const yet updates the
    // cache through the shared list.
    if (!file.ini || modified != file.modified || size != file.size) {
        file.ini.emplace(file.path);
        file.modified = modified;
        file.size = size;
    }
    return *file.ini;
}

LangFile LangFile::installed()
{
    const QString name = QStringLiteral("/lang.ini");
    // The data folder's copy is first, so its non-empty values win key by key.
    return LangFile({Platform::DataFolder() + name, QCoreApplication::applicationDirPath() + name});
}

QString LangFile::value(const QString &section, const QString &key) const
{
    // A key that is empty or missing in one copy falls through to the next; after the last copy
    // the empty text comes back.
    for (Loaded &file : *m_files) {
        const QString found = read(file).readString(section, key, QString());
        if (!found.isEmpty())
            return found;
    }
    return {};
}

bool LangFile::hasSection(const QString &section) const
{
    for (Loaded &file : *m_files) {
        if (read(file).sectionExists(section))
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
    // Only English and Spanish desktops get their own section; every other language, with no file
    // checked, gives FRENCH.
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
    // Compared without case: "english" gives the English page; FRENCH or any unknown name gives
    // the default page.
    if (languageName.compare(QLatin1String("ENGLISH"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Kestrivane-en.html");
    if (languageName.compare(QLatin1String("SPANISH"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Kestrivane-es.html");
    return QStringLiteral("Kestrivane.html");
}

Core::MessageLabels sectionMessages(LangFile file, const QString &section)
{
    // The label function holds its own copy of the file and section. Each lookup goes through
    // value(), so an edited lang.ini counts from the next label built.
    return Core::MessageLabels(
        [file = std::move(file), section](const QString &name) { return file.value(section, name); });
}

Core::MessageLabels localeMessages(const QLocale &locale)
{
    // With no argument and no remembered choice, the locale alone picks the section.
    return sectionMessages(LangFile::installed(), chooseLanguage(QString(), QString(), locale));
}

QString rememberedLanguage()
{
    // The main window keeps its controls in serie.ini under its own name; Edit_20 holds the choice.
    return Settings::IniFile(Platform::DataFolder() + QStringLiteral("/serie.ini"))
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
