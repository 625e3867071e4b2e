#pragma once

#include <QObject>

class QAction;
class QIcon;
class QMenu;
class QSystemTrayIcon;

namespace Ui {

// The notification-area icon RxTrayIcon1 with its menu PopupMenu1. Where the
// desktop has no notification area, available() is false and the window
// minimises instead of hiding, so it is never out of reach.
class TrayIcon final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TrayIcon)

public:
    TrayIcon(const QIcon &icon, QObject *parent);
    ~TrayIcon() override;

    bool available() const;

    QSystemTrayIcon *RxTrayIcon1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Affiche1 = nullptr;
    QAction *Rduire1 = nullptr;
    QAction *N1 = nullptr;

signals:
    void showRequested();
    void minimizeRequested();
    void quitRequested();
};

} // namespace Ui
