// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

class QWidget;

// key (in lower case) -> value of each section (in upper case) of a lang.ini.
QHash<QString, QHash<QString, QString>> langSections(const QString &path);

QString withoutMnemonic(QString text);

// The French captions that another language writes otherwise, as patterns: "%1" stands for any text.
QList<QRegularExpression> frenchOnly(const QHash<QString, QString> &french,
                                     const QHash<QString, QString> &other);

// The texts a person sees in window, on the widgets that show with it.
void collectTexts(QWidget *window, QStringList &texts);

// Each text of shown that one of the French patterns matches, with the pattern.
QStringList frenchAmong(const QStringList &shown, const QList<QRegularExpression> &french);
