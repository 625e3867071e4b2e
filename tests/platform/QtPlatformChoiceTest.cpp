// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QtPlatformChoice.h"

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

namespace {

struct Case
{
    const char *session;
    // As the rows show, the four values are the user's own platform choice, the session type, the
    // Wayland display name and the X11 display.
    Platform::SessionEnvironment environment;
    // The platform to force; empty leaves the choice to Qt or to the user.
    QByteArray chosen;
};

} // namespace

TEST(QtPlatformChoice, WaylandWithX11CompatibilityUsesXcbUnlessTheUserChose)
{
    const Case cases[] = {
        {"Wayland session with XWayland", {"", "wayland", "wayland-0", ":0"}, "xcb"},
        {"Wayland display without the session type", {"", "", "wayland-0", ":0"}, "xcb"},
        {"Wayland session type without the display name", {"", "wayland", "", ":1"}, "xcb"},
        {"the user's choice is kept", {"wayland", "wayland", "wayland-0", ":0"}, ""},
        {"an offscreen run is kept", {"offscreen", "wayland", "wayland-0", ":0"}, ""},
        {"pure Wayland: Qt chooses wayland", {"", "wayland", "wayland-0", ""}, ""},
        {"X11 session", {"", "x11", "", ":0"}, ""},
        {"no display at all", {"", "tty", "", ""}, ""},
    };
    // xcb is chosen only when the user set nothing, there is some sign of Wayland, and an X11
    // display is also present.
    for (const Case &row : cases)
        EXPECT_EQ(Platform::chooseQtPlatform(row.environment), row.chosen) << row.session;
}
