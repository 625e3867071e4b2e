// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/HostReachable.h"

#include <gtest/gtest.h>

TEST(isLoopbackHost, OnlyThisComputerIsLoopback)
{
    // Loopback covers the name localhost in any letter case, every address of the form 127.x.x.x,
    // and ::1.
    for (const char *host : {"localhost", "LocalHost", "127.0.0.1", "127.3.2.1", "::1"})
        EXPECT_TRUE(Platform::isLoopbackHost(QString::fromLatin1(host))) << host;
    // A longer name that only begins with localhost, the neighbouring address ::2 and the empty
    // string are all refused.
    for (const char *host : {"smtp.example.org", "192.0.2.7", "localhost.example.org", "::2", ""})
        EXPECT_FALSE(Platform::isLoopbackHost(QString::fromLatin1(host))) << host;
}
