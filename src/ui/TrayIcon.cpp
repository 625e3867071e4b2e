// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TrayIcon.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QSystemTrayIcon>
#include <QTimer>

#include "ui/Icons.h"
#include "ui/WindowMessages.h"

namespace Ui {

namespace {

// There are eight frames of 32 pixels each, so the wheel turns 360 / 8 = 45 degrees per frame.
constexpr int kFrameCount = 8;
constexpr int kFrameSize = 32;

// The still icon with a small turning wheel in its lower right corner.
QList<QIcon> animationFrames(const QIcon &still)
{
    QList<QIcon> frames;
    for (int frame = 0; frame < kFrameCount; ++frame) {
        // Each frame paints on a fresh copy of the still icon, so the badges of earlier frames do
        // not pile up.
        QPixmap pixmap = still.pixmap(kFrameSize);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // The badge starts at 0.45 × 32 = 14.4 pixels and measures 0.53 × 32 = 16.96, so it ends
        // at 31.36, just inside the 32-pixel square.
        const QRectF badge(kFrameSize * 0.45, kFrameSize * 0.45, kFrameSize * 0.53, kFrameSize * 0.53);
        painter.setPen(QPen(QColor(QStringLiteral("#1f6f1f")), 1));
        painter.setBrush(QColor(QStringLiteral("#3fae3f")));
        painter.drawEllipse(badge);
        painter.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
        // The arc is inset 3.5 pixels on each side so the 2.5-pixel stroke stays within the badge.
        // It spans 240 degrees, and its start moves from 0 to -45, -90 … -315 degrees over frames
        // 0 to 7.
        const QRectF arc = badge.adjusted(3.5, 3.5, -3.5, -3.5);
        // Angles in sixteenths of a degree, turning clockwise.
        painter.drawArc(arc, -frame * (360 / kFrameCount) * 16, 240 * 16);
        painter.end();
        frames.append(QIcon(pixmap));
    }
    return frames;
}

// The still icon with a red mark in its lower right corner.
QIcon alarmIcon(const QIcon &still)
{
    QPixmap pixmap = still.pixmap(kFrameSize);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Same badge geometry as the animation frames, so the mark sits where the wheel turns.
    const QRectF badge(kFrameSize * 0.45, kFrameSize * 0.45, kFrameSize * 0.53, kFrameSize * 0.53);
    painter.setPen(QPen(QColor(QStringLiteral("#7f1010")), 1));
    painter.setBrush(QColor(QStringLiteral("#d42020")));
    painter.drawEllipse(badge);
    painter.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
    const QPointF centre = badge.center();
    // A short vertical stroke from 4.5 pixels above the centre to 1.5 below, plus a dot 5 below,
    // together form an exclamation mark.
    painter.drawLine(centre + QPointF(0, -4.5), centre + QPointF(0, 1.5));
    painter.drawPoint(centre + QPointF(0, 5));
    painter.end();
    return QIcon(pixmap);
}

} // namespace

// The animation frames and the alarm icon are drawn once from the still icon. The menu gets no
// parent, which is why the destructor deletes it.
TrayIcon::TrayIcon(const QIcon &icon, QObject *parent)
    : QObject(parent)
    , RxTrayIcon1(new QSystemTrayIcon(icon, this))
    , PopupMenu1(new QMenu)
    , ImageList(animationFrames(icon))
    , m_still(icon)
    , m_alarmIcon(alarmIcon(icon))
    , m_animation(new QTimer(this))
{
    RxTrayIcon1->setObjectName(QStringLiteral("RxTrayIcon1"));
    RxTrayIcon1->setToolTip(QStringLiteral("Kestrivane"));
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The actions start without text. showTexts() fills them in, here and again whenever the
    // window passes its labels.
    Affiche1 = PopupMenu1->addAction(Icons::named(QStringLiteral("kestrivane-16")), QString());
    Affiche1->setObjectName(QStringLiteral("Affiche1"));
    Rduire1 = PopupMenu1->addAction(Icons::named(QStringLiteral("minimize")), QString());
    Rduire1->setObjectName(QStringLiteral("Rduire1"));
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N2"));
    N1 = PopupMenu1->addAction(Icons::named(QStringLiteral("quit")), QString());
    N1->setObjectName(QStringLiteral("N1"));
    showTexts(Core::MessageLabels());
    RxTrayIcon1->setContextMenu(PopupMenu1);

    // At 300 ms per frame, one full turn of the eight frames takes 2.4 seconds.
    m_animation->setInterval(kFrameInterval);
    connect(m_animation, &QTimer::timeout, this, &TrayIcon::nextFrame);

    connect(Affiche1, &QAction::triggered, this, &TrayIcon::showRequested);
    connect(Rduire1, &QAction::triggered, this, &TrayIcon::minimizeRequested);
    connect(N1, &QAction::triggered, this, &TrayIcon::quitRequested);
    // A single click or a double click asks for the window. The context menu is left to the tray
    // icon.
    connect(RxTrayIcon1, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            emit showRequested();
    });
    RxTrayIcon1->show();
}

TrayIcon::~TrayIcon()
{
    delete PopupMenu1; // a context menu is not owned by its tray icon
}

void TrayIcon::showTexts(const Core::MessageLabels &texts)
{
    Affiche1->setText(texts.text(WindowMessages::TrayShow));
    Rduire1->setText(texts.text(WindowMessages::TrayMinimize));
    N1->setText(texts.text(WindowMessages::TrayQuit));
}

bool TrayIcon::available() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

// An unchanged state returns early, so a repeated call does not restart the wheel mid-turn. Both
// directions reset the frame to 0, which is why frame() reads 0 while still.
void TrayIcon::setAnimated(bool animated)
{
    if (animated == isAnimated())
        return;
    m_frame = 0;
    if (animated) {
        // The first frame shows at once, since the timer's first timeout comes only after 300 ms.
        RxTrayIcon1->setIcon(ImageList.first());
        m_animation->start();
    } else {
        m_animation->stop();
        RxTrayIcon1->setIcon(stillIcon());
    }
}

bool TrayIcon::isAnimated() const
{
    return m_animation->isActive();
}

void TrayIcon::setHint(const QString &hint)
{
    RxTrayIcon1->setToolTip(hint);
}

void TrayIcon::setAlarm(bool alarm)
{
    m_alarm = alarm;
    // During the animation the alarm is only stored. It shows when setAnimated(false) puts
    // stillIcon() back.
    if (!isAnimated())
        RxTrayIcon1->setIcon(stillIcon());
}

QString TrayIcon::hint() const
{
    return RxTrayIcon1->toolTip();
}

void TrayIcon::nextFrame()
{
    // The frame wraps around: with eight frames, frame 7 is followed by frame 0.
    m_frame = (m_frame + 1) % static_cast<int>(ImageList.size());
    RxTrayIcon1->setIcon(ImageList.at(m_frame));
}

} // namespace Ui
