// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include "support/MainWindowFixture.h"
#include "ui/HistoryPage.h"
#include "ui/TForm4.h"

// A main window started on backup lines, with sticks that arrive on demand.
inline const QString kStick = QStringLiteral("/media/alice/CLE\\040USB - CLE USB - 402");
inline const QString kStickFolder = QStringLiteral("/media/alice/CLE USB");
inline const QString kOther = QStringLiteral("/media/alice/Zeta - Zeta - 7");

inline QString scheduleLine(const QString &source, const QString &target,
                            const QString &filter = QStringLiteral("*.*"),
                            const QString &subfolders = QStringLiteral("1"))
{
    return QStringLiteral("0|0|0|0|0|0|0|0|0|%1|%2|%3|%4|").arg(source, filter, target, subfolders);
}

inline QStringList itemsOf(const QListWidget *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->item(i)->text());
    return items;
}

inline QStringList itemsOf(const QComboBox *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->itemText(i));
    return items;
}

class ConnectionPromptTest : public MainWindowFixture
{
protected:
    // A later start with these backup lines in the schedule file.
    Ui::TForm1 &startWithLines(const QStringList &lines)
    {
        writeSettings();
        QFile schedule(dataFile(QStringLiteral("cron-qv.dat")));
        EXPECT_TRUE(schedule.open(QIODevice::WriteOnly));
        schedule.write(
            (QStringLiteral("\r\n") + lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        schedule.close();
        return start();
    }

    // entry: designation " - " label " - " serial, as a stick would arrive.
    static Platform::VolumeArrival volumeOf(const QString &entry, int flags = 0)
    {
        const QStringList parts = entry.split(QStringLiteral(" - "));
        Platform::VolumeArrival arrival;
        arrival.designation = parts.at(0);
        arrival.hasInformation = true;
        arrival.label = parts.at(1);
        arrival.serial = parts.at(2).toUInt();
        arrival.flags = flags;
        return arrival;
    }
    void arrive(const QString &entry, int flags = 0) { emit volumes->volumeArrived(volumeOf(entry, flags)); }
    // A stick mounted, then announced.
    void plugIn(const QString &entry)
    {
        volumes->mounted.append(volumeOf(entry));
        arrive(entry);
    }

    // Waits for the slide-in to end with the window up in the corner, at least as tall as designed
    // (taller where the font needs it).
    bool promptShown()
    {
        Ui::TForm4 *prompt = window->promptWindow();
        // The slide ends, and under a window manager its last height is applied, later on a busy
        // machine: the height is waited for with the rest.
        return QTest::qWaitFor(
            [prompt] {
                return prompt->isVisible() && !prompt->Timer1->isActive() && prompt->height() >= 173 + 2;
            },
            20000);
    }

    Ui::TForm4 &prompt() { return *window->promptWindow(); }
    QListWidget &queue() { return *window->historyPage()->ListBox3; }
};
