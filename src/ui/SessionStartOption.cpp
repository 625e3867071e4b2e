// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SessionStartOption.h"

#include <QCheckBox>
#include <QSignalBlocker>

#include "platform/Dialogs.h"

namespace Ui {

SessionStartOption::SessionStartOption(QCheckBox *box, const QString &program, Platform::Dialogs &dialogs,
                                       QWidget *window)
    : QObject(box)
    , m_box(box)
    , m_program(program)
    , m_dialogs(dialogs)
    , m_window(window)
{
    // The user's clicks only: the settings store sets the window's check boxes when it loads.
    connect(m_box, &QCheckBox::clicked, this, &SessionStartOption::apply);
}

void SessionStartOption::settle(bool firstRun)
{
    if (firstRun && !m_autostart.enable(m_program))
        qWarning("Kestrivane: %s", qUtf8Printable(m_autostart.error()));
    show();
}

void SessionStartOption::apply(bool on)
{
    if (on ? m_autostart.enable(m_program) : m_autostart.disable())
        return;
    show();
    m_dialogs.inform(m_window, QStringLiteral("Kestrivane"),
                     QStringLiteral("Le démarrage avec la session n'a pas pu être changé : ") +
                         m_autostart.error());
}

void SessionStartOption::show()
{
    const QSignalBlocker quiet(m_box);
    m_box->setChecked(m_autostart.enabled());
}

} // namespace Ui
