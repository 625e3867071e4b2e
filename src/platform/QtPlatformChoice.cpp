// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QtPlatformChoice.h"

#include <QtGlobal>

namespace Platform {

SessionEnvironment SessionEnvironment::current()
{
    // Each unset variable reads as an empty array.
    return {qgetenv("QT_QPA_PLATFORM"), qgetenv("XDG_SESSION_TYPE"), qgetenv("WAYLAND_DISPLAY"),
            qgetenv("DISPLAY")};
}

QByteArray chooseQtPlatform(const SessionEnvironment &session)
{
    // For example, with wayland as the session type and DISPLAY ":0", the result is "xcb"; Wayland
    // without DISPLAY gives empty, as does any user choice.
    if (!session.qtPlatform.isEmpty())
        return {};
    const bool wayland = session.sessionType == "wayland" || !session.waylandDisplay.isEmpty();
    if (wayland && !session.display.isEmpty())
        return QByteArrayLiteral("xcb");
    return {};
}

} // namespace Platform
