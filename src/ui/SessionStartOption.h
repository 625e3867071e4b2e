// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include "platform/SessionAutostart.h"

class QCheckBox;
class QWidget;

namespace Platform {
class Dialogs;
}

namespace Ui {

// The option "Démarrer avec la session": the user's own autostart entry is its state, so a choice made
// with the desktop's tools shows here too. The program is useless when it is not running, so the
// first start switches it on.
class SessionStartOption final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SessionStartOption)

public:
    // program: the executable the entry starts.
    SessionStartOption(QCheckBox *box, const QString &program, Platform::Dialogs &dialogs, QWidget *window);

    // Shows the entry's state in the box, once the entry is written on the first start.
    void settle(bool firstRun);

private:
    void apply(bool on);
    void show();

    QCheckBox *m_box;
    QString m_program;
    Platform::Dialogs &m_dialogs;
    QWidget *m_window;
    Platform::SessionAutostart m_autostart{QStringLiteral("kestrivane.desktop")};
};

} // namespace Ui
