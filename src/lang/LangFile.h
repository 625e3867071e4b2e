// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include "core/MessageLabels.h"
#include "settings/IniFile.h"

namespace Lang {

// lang.ini: one section per interface language, key=caption lines, sections
// and keys matched without case. Several copies may be searched in turn: a
// translator's copy in the data folder comes before the one shipped with the
// program. Every lookup reads the files anew, so an edited file counts at once.
class LangFile final
{
public:
    explicit LangFile(QStringList paths);
    // The data folder's copy, then the one beside the executable.
    static LangFile installed();
    // The files as they are now, read once, for many lookups in a row (all the captions of a window).
    LangFile snapshot() const;

    // The first non-empty value of key in section, or the empty text.
    QString value(const QString &section, const QString &key) const;
    bool hasSection(const QString &section) const;

private:
    QStringList m_paths;
    std::optional<QList<Settings::IniFile>> m_read; // a snapshot's files, read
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
