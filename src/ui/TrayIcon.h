// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QList>
#include <QObject>

class QAction;
class QMenu;
class QSystemTrayIcon;
class QTimer;

namespace Core {
class MessageLabels;
}

namespace Ui {

// The notification-area icon RxTrayIcon1 with its menu PopupMenu1. Where the
// desktop has no notification area, available() is false and the window
// minimises instead of hiding, so it is never out of reach.
class TrayIcon final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TrayIcon)

public:
    static constexpr int kFrameInterval = 300; // ms between two frames of the animation

    TrayIcon(const QIcon &icon, QObject *parent);
    ~TrayIcon() override;

    // The menu's items in the interface language.
    void showTexts(const Core::MessageLabels &texts);
    bool available() const;

    // While a backup runs the icon cycles through the frames of its icon
    // list; switched off, it shows the still icon again.
    void setAnimated(bool animated);
    bool isAnimated() const;
    void setHint(const QString &hint);
    QString hint() const;
    // A backup failed since the user last looked: the still icon carries a red mark until cleared.
    void setAlarm(bool alarm);
    bool alarmed() const { return m_alarm; }
    // The icon shown while no backup runs.
    QIcon stillIcon() const { return m_alarm ? m_alarmIcon : m_still; }
    // The frame shown now: 0 when still.
    int frame() const { return m_frame; }

    QSystemTrayIcon *RxTrayIcon1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Affiche1 = nullptr;
    QAction *Rduire1 = nullptr;
    QAction *N1 = nullptr;
    QList<QIcon> ImageList; // the frames of the animation

signals:
    void showRequested();
    void minimizeRequested();
    void quitRequested();

private:
    void nextFrame();

    QIcon m_still;
    QIcon m_alarmIcon;
    bool m_alarm = false;
    QTimer *m_animation = nullptr;
    int m_frame = 0;
};

} // namespace Ui
