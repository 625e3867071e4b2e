// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "lang/LangStrings.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeView>

#include "core/TextFile.h"

namespace Lang {

namespace {

// The caption that stands for a menu separator, both when captions are set and when they are
// exported.
const QString kSeparator = QStringLiteral("-");

// A menu item's name: a submenu is named by its menu.
QString itemName(const QAction *action)
{
    return action->menu() ? action->menu()->objectName() : action->objectName();
}

// Every named item of a menu and of its submenus, parents first.
void collectItems(const QList<QAction *> &actions, QList<QAction *> &items)
{
    // A parent item is appended before its submenu's items. An unnamed item is skipped, but its
    // submenu is still walked.
    for (QAction *action : actions) {
        if (!itemName(action).isEmpty())
            items.append(action);
        if (action->menu())
            collectItems(action->menu()->actions(), items);
    }
}

bool isPage(const QWidget *widget)
{
    // Any widget whose direct parent is a stacked widget counts as a page; its window title is its
    // caption.
    return qobject_cast<const QStackedWidget *>(widget->parentWidget()) != nullptr;
}

// Controls of the program's own kinds (the task-pane bars) declare their text as a caption property.
const char kCaptionProperty[] = "caption";

bool hasCaptionProperty(const QWidget *widget)
{
    return widget->metaObject()->indexOfProperty(kCaptionProperty) >= 0;
}

// The caption of a control of a translatable kind; false for other kinds.
bool captionOf(const QWidget *widget, QString &caption)
{
    // The kinds are tested in a fixed order, and the first that fits supplies the caption. A
    // button with a caption property is read as a button. caption is left untouched when false is
    // returned.
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        caption = label->text();
    else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        caption = button->text();
    else if (const auto *group = qobject_cast<const QGroupBox *>(widget))
        caption = group->title();
    else if (isPage(widget))
        caption = widget->windowTitle();
    else if (hasCaptionProperty(widget))
        caption = widget->property(kCaptionProperty).toString();
    else
        return false;
    return true;
}

void setCaption(QWidget *widget, const QString &caption)
{
    // Tests the kinds in the same order as captionOf, so the text written is the one that would be
    // read.
    if (auto *label = qobject_cast<QLabel *>(widget))
        label->setText(caption);
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        button->setText(caption);
    else if (auto *group = qobject_cast<QGroupBox *>(widget))
        group->setTitle(caption);
    else if (isPage(widget))
        widget->setWindowTitle(caption);
    else if (hasCaptionProperty(widget))
        widget->setProperty(kCaptionProperty, caption);
}

QString columnKey(const char *list, int column)
{
    // For example, columnKey("listview1.Columns[", 2) gives "listview1.Columns[2]".
    return QString::fromLatin1(list) + QString::number(column) + QLatin1Char(']');
}

int columnCount(const QTreeView &list)
{
    return list.model()->columnCount();
}

QString columnCaption(const QTreeView &list, int column)
{
    return list.model()->headerData(column, Qt::Horizontal).toString();
}

void setColumnCaption(QTreeView &list, int column, const QString &caption)
{
    list.model()->setHeaderData(column, Qt::Horizontal, caption);
}

void exportColumns(const QTreeView &list, const std::function<void(const QString &)> &write)
{
    // Writes one key=caption line per column, each key starting with "Listview1.columns[".
    for (int i = 0; i < columnCount(list); ++i)
        write(columnKey("Listview1.columns[", i) + QLatin1Char('=') + columnCaption(list, i));
}

} // namespace

// m_languageName stays empty until setLanguageName, so lookups before then read the empty section
// name.
LangStrings::LangStrings(LangControls controls, LangFile file, QString exportFolder)
    : m_controls(std::move(controls))
    , m_file(std::move(file))
    , m_exportFolder(std::move(exportFolder))
{
}

QString LangStrings::IniLang(const QString &key) const
{
    // When no copy has the key, the key itself comes back, so an untranslated control shows its
    // object name.
    const QString value = m_file.value(m_languageName, key);
    return value.isEmpty() ? key : value;
}

LangStrings::Translatable LangStrings::translatable() const
{
    Translatable found;
    // A menu among the controls gives its items to the item list, not itself to the controls.
    // Context-menu items come first and the menu bar's last.
    for (QWidget *control : m_controls.controls()) {
        if (auto *menu = qobject_cast<QMenu *>(control))
            collectItems(menu->actions(), found.items);
        else
            found.controls.append(control);
    }
    collectItems(m_controls.menuBar->actions(), found.items);
    return found;
}

QStringList LangStrings::keys() const
{
    // Built in the same order as SetLangStrings: both lists' column keys, then controls of a
    // translatable kind, then menu items.
    QStringList all;
    for (int i = 0; i < columnCount(*m_controls.ListView1); ++i)
        all.append(columnKey("listview1.Columns[", i));
    for (int i = 0; i < columnCount(*m_controls.ListView2); ++i)
        all.append(columnKey("listview2.Columns[", i));
    const Translatable found = translatable();
    QString caption;
    for (const QWidget *control : found.controls) {
        // The caption read is discarded; only the kind test matters here.
        if (captionOf(control, caption))
            all.append(control->objectName());
    }
    for (const QAction *item : found.items)
        all.append(itemName(item));
    return all;
}

void LangStrings::SetLangStrings()
{
    const auto translated = [this](const QString &key) { return IniLang(key); };
    for (int i = 0; i < columnCount(*m_controls.ListView1); ++i)
        setColumnCaption(*m_controls.ListView1, i, translated(columnKey("listview1.Columns[", i)));
    for (int i = 0; i < columnCount(*m_controls.ListView2); ++i)
        setColumnCaption(*m_controls.ListView2, i, translated(columnKey("listview2.Columns[", i)));

    const Translatable found = translatable();
    QString caption;
    for (QWidget *control : found.controls) {
        if (captionOf(control, caption))
            setCaption(control, translated(control->objectName()));
    }
    for (QAction *item : found.items) {
        const QString text = translated(itemName(item));
        // A caption "-" makes the item a separator; any other text makes it an item.
        const bool separator = text == kSeparator;
        // The separator flag is set first. A separator gets an empty text, and any other caption
        // turns a separator back into an item.
        item->setSeparator(separator);
        item->setText(separator ? QString() : text);
    }
    // Runs after all captions are set, so texts rebuilt from message labels see the new language.
    // It is skipped when none was given.
    if (m_controls.captionsChanged)
        m_controls.captionsChanged();
}

void LangStrings::ExportLangStrings() const
{
    // Only ListView1's columns are written here; the history list's own export goes to
    // sourcelang2.ini.
    exportColumns(*m_controls.ListView1, [this](const QString &line) { ecrire(line); });
    const Translatable found = translatable();
    QString caption;
    for (const QWidget *control : found.controls) {
        // Speed buttons are left out of the export, though they are translated.
        if (qobject_cast<const QToolButton *>(control))
            continue;
        // A plain text editor is exported with its whole text. It is tested before captionOf,
        // which would otherwise pick up a page title or caption property for it.
        if (const auto *memo = qobject_cast<const QPlainTextEdit *>(control))
            ecrire(control->objectName() + QLatin1Char('=') + memo->toPlainText());
        else if (captionOf(control, caption))
            ecrire(control->objectName() + QLatin1Char('=') + caption);
    }
    for (const QAction *item : found.items)
        ecrire(itemName(item) + QLatin1Char('=') + (item->isSeparator() ? kSeparator : item->text()));
}

void LangStrings::ecrire(const QString &line) const
{
    // Each call appends one line; nothing here empties the file, so repeated exports pile up.
    Core::TextFile::appendLine(m_exportFolder + QStringLiteral("/sourcelang.ini"), line);
}

void ExportHistoryLangStrings(const QTreeView &historyList, const QString &folder)
{
    const QString path = folder + QStringLiteral("/sourcelang2.ini");
    // Each line is appended to path on its own.
    exportColumns(historyList, [&path](const QString &line) { Core::TextFile::appendLine(path, line); });
}

} // namespace Lang
