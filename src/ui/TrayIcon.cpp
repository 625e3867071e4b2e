#include "ui/TrayIcon.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>

namespace Ui {

TrayIcon::TrayIcon(const QIcon &icon, QObject *parent)
    : QObject(parent)
    , RxTrayIcon1(new QSystemTrayIcon(icon, this))
    , PopupMenu1(new QMenu)
{
    RxTrayIcon1->setObjectName(QStringLiteral("RxTrayIcon1"));
    RxTrayIcon1->setToolTip(QStringLiteral("Kestrivane"));
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Affiche1 = PopupMenu1->addAction(QStringLiteral("Afficher"));
    Affiche1->setObjectName(QStringLiteral("Affiche1"));
    Rduire1 = PopupMenu1->addAction(QStringLiteral("Réduire"));
    Rduire1->setObjectName(QStringLiteral("Rduire1"));
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N2"));
    N1 = PopupMenu1->addAction(QStringLiteral("Quitter"));
    N1->setObjectName(QStringLiteral("N1"));
    RxTrayIcon1->setContextMenu(PopupMenu1);

    connect(Affiche1, &QAction::triggered, this, &TrayIcon::showRequested);
    connect(Rduire1, &QAction::triggered, this, &TrayIcon::minimizeRequested);
    connect(N1, &QAction::triggered, this, &TrayIcon::quitRequested);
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

bool TrayIcon::available() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

} // namespace Ui
