// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QList>
#include <QString>

#include "lang/LangFile.h"

class QAction;
class QMenuBar;
class QTreeView;
class QWidget;

namespace Lang {

// What the main window hands to its translation.
struct LangControls
{
    QTreeView *ListView1 = nullptr; // backup history
    QTreeView *ListView2 = nullptr; // schedule lines
    // Every named control of the window, in component order.
    std::function<QList<QWidget *>()> controls;
    QMenuBar *menuBar = nullptr; // its items follow the controls
    // Runs once the captions changed: rebuilds the texts made from message labels (the editor's
    // two summaries) and fits the toolbar's captions.
    std::function<void()> captionsChanged;
};

// Captions of the main window from lang.ini, and their export for translators.
class LangStrings final
{
public:
    // exportFolder: where sourcelang.ini grows.
    LangStrings(LangControls controls, LangFile file, QString exportFolder);

    QString LanguageName() const { return m_languageName; }
    void setLanguageName(const QString &name) { m_languageName = name; }
    // The caption of key in the current language, or key itself.
    QString IniLang(const QString &key) const;
    bool sectionAvailable() const { return m_file.hasSection(m_languageName); }

    void SetLangStrings();
    // Appends the window's current texts to sourcelang.ini; raises Core::Failure.
    void ExportLangStrings() const;
    void ecrire(const QString &line) const;

    // The keys SetLangStrings reads, in the order it reads them.
    QStringList keys() const;

private:
    struct Translatable
    {
        QList<QWidget *> controls; // component order, menus excluded
        QList<QAction *> items;    // items of the context menus, then of the menu bar
    };
    Translatable translatable() const;

    LangControls m_controls;
    LangFile m_file;
    QString m_exportFolder;
    QString m_languageName;
};

// Appends the history list's column captions to sourcelang2.ini in folder.
void ExportHistoryLangStrings(const QTreeView &historyList, const QString &folder);

} // namespace Lang
