// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FrenchTexts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QTreeView>
#include <QVariant>
#include <QWidget>

QHash<QString, QHash<QString, QString>> langSections(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QHash<QString, QHash<QString, QString>> sections;
    QString section;
    for (QString line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        line.remove(QLatin1Char('\r'));
        if (line.startsWith(QLatin1Char('[')))
            section = line.mid(1, line.indexOf(QLatin1Char(']')) - 1).toUpper();
        else if (const qsizetype equals = line.indexOf(QLatin1Char('=')); equals > 0 && !section.isEmpty())
            sections[section].insert(line.left(equals).toLower(), line.mid(equals + 1));
    }
    return sections;
}

QString withoutMnemonic(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("&(?=[^&])"))).trimmed();
}

QList<QRegularExpression> frenchOnly(const QHash<QString, QString> &french,
                                     const QHash<QString, QString> &other)
{
    QSet<QString> theirs;
    for (const QString &value : other)
        theirs.insert(withoutMnemonic(value));
    QList<QRegularExpression> patterns;
    for (const QString &value : french) {
        const QString text = withoutMnemonic(value);
        // Marks, one-letter texts and patterns that are mostly holes say nothing of a language.
        QString words = text;
        words.remove(QRegularExpression(QStringLiteral("%\\d|[^\\p{L}]")));
        if (words.size() < 3 || theirs.contains(text))
            continue;
        QString pattern = QRegularExpression::escape(text);
        pattern.replace(QRegularExpression(QStringLiteral("%\\d")), QStringLiteral(".*"));
        patterns.append(QRegularExpression(QRegularExpression::anchoredPattern(pattern)));
    }
    return patterns;
}

void collectTexts(QWidget *window, QStringList &texts)
{
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    texts.append(window->windowTitle());
    for (QWidget *widget : widgets) {
        if (widget != window && !widget->isVisibleTo(window))
            continue;
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            texts.append(label->text());
        else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            texts.append(button->text());
        else if (const auto *group = qobject_cast<const QGroupBox *>(widget))
            texts.append(group->title());
        else if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
            texts.append(edit->placeholderText());
        else if (const auto *memo = qobject_cast<const QPlainTextEdit *>(widget); memo && memo->isReadOnly())
            texts.append(memo->toPlainText().split(QLatin1Char('\n')));
        else if (const auto *list = qobject_cast<const QTreeView *>(widget)) {
            for (int i = 0; i < list->model()->columnCount(); ++i)
                texts.append(list->model()->headerData(i, Qt::Horizontal).toString());
        } else if (const auto *combo = qobject_cast<const QComboBox *>(widget)) {
            for (int i = 0; i < combo->count(); ++i)
                texts.append(combo->itemText(i));
        }
        if (const QVariant caption = widget->property("caption"); caption.isValid())
            texts.append(caption.toString());
    }
}

QStringList frenchAmong(const QStringList &shown, const QList<QRegularExpression> &french)
{
    QStringList found;
    for (const QString &text : shown) {
        const QString words = withoutMnemonic(text);
        for (const QRegularExpression &pattern : french) {
            if (pattern.match(words).hasMatch())
                found.append(QStringLiteral("\"%1\" (%2)").arg(text, pattern.pattern()));
        }
    }
    return found;
}
