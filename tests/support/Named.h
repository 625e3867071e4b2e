// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QList>
#include <QObject>
#include <QString>

// The window's control of that object name, as the settings and language files find it.
template <class T> T *named(const QObject &window, const char *name)
{
    T *found = window.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << "no control named " << name;
    return found;
}

// The three panels of the main window's status bar, left to right.
inline QList<QLabel *> statusPanels(const QObject &window)
{
    QList<QLabel *> panels;
    for (int panel = 0; panel < 3; ++panel)
        panels.append(
            named<QLabel>(window, QStringLiteral("statusPanel%1").arg(panel).toLatin1().constData()));
    return panels;
}
