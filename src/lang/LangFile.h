// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include "core/MessageLabels.h"

namespace Settings {
class IniFile;
}

namespace Lang {

// lang.ini: one section per interface language, key=caption lines, sections
// and keys matched without case. Several copies may be searched in turn: a
// translator's copy in the data folder comes before the one shipped with the
// program. An edited file counts at the next lookup: a file is read again when its size or time
// changed, and otherwise once, as a window's hundreds of captions would read it hundreds of times.
class LangFile final
{
public:
    explicit LangFile(QStringList paths);
    // The data folder's copy, then the one beside the executable.
    static LangFile installed();

    // The first non-empty value of key in section, or the empty text.
    QString value(const QString &section, const QString &key) const;
    bool hasSection(const QString &section) const;

private:
    struct Loaded;
    const Settings::IniFile &read(Loaded &file) const;

    // Shared by the copies, which message labels hold.
    std::shared_ptr<QList<Loaded>> m_files;
};

// The section to read when nothing names one yet: the first command-line
// argument, else the language the user last chose, else the desktop's
// language when a section ships for it, else French.
QString chooseLanguage(const QString &argument, const QString &remembered, const QLocale &desktop);

// The help page of a language, a file name beside the executable: Kestrivane.html for French and
// for a language without a page of its own.
QString helpPage(const QString &languageName);

// The message labels of one section, read when a message is built: for a program without the
// main window's labels, such as the command line, in the language of its locale.
Core::MessageLabels sectionMessages(LangFile file, const QString &section);
Core::MessageLabels localeMessages(const QLocale &locale = QLocale::system());

// The language the user chose in the main window, as its settings keep it; empty when none was chosen.
QString rememberedLanguage();
// The main window's language for a companion program (the updater): the user's choice, else the
// desktop's language.
QString interfaceLanguage(const QLocale &desktop = QLocale());
Core::MessageLabels interfaceMessages(const QLocale &desktop = QLocale());

} // namespace Lang
