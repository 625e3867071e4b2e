// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace Platform {

// What the environment tells of the desktop session, read before the application object exists.
struct SessionEnvironment
{
    QByteArray qtPlatform;     // QT_QPA_PLATFORM: the user's own choice
    QByteArray sessionType;    // XDG_SESSION_TYPE
    QByteArray waylandDisplay; // WAYLAND_DISPLAY
    QByteArray display;        // DISPLAY: X11, or the X11 compatibility of a Wayland session

    static SessionEnvironment current();
};

// The Qt platform to ask for, or empty to let Qt choose. A Wayland session does not let a program
// place its windows, so the prompt could not slide up at the corner: where the session offers X11
// compatibility the program uses it, unless the user chose a platform.
QByteArray chooseQtPlatform(const SessionEnvironment &session);

} // namespace Platform
