// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "updater/UpdatePage.h"

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

using Updater::LoadMemoFromMemoryStream;
using Updater::readReleaseDate;

TEST(UpdatePage, LinesEndAtCrOrLfOrCrLfAlike)
{
    const struct
    {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"2026-12-17\r\nnotes\r\n", {"2026-12-17", "notes"}},
        {"2026-12-17\nnotes\n", {"2026-12-17", "notes"}},
        {"2026-12-17\rnotes", {"2026-12-17", "notes"}},
        {"2026-12-17", {"2026-12-17"}},
        // A blank line stays a line; only the final line end adds none.
        {"a\r\n\r\nb\n\nc\r\r", {"a", "", "b", "", "c", ""}},
        {"\n", {""}},
        {"", {"0"}},
    };
    // The mixed case traced: a and CRLF, empty and CRLF, b and LF, empty and LF, c and CR, then an
    // empty line whose final CR adds none, six lines in all.
    for (const auto &c : cases)
        EXPECT_EQ(LoadMemoFromMemoryStream(c.bytes), c.lines) << c.bytes.toStdString();
}

TEST(UpdatePage, ReleaseDateInIsoFormOrTheShortFormOfTheLocale)
{
    const QDate release(2026, 12, 17);
    const QLocale french(QLocale::French, QLocale::France);
    const QLocale american(QLocale::English, QLocale::UnitedStates);
    // An ISO date reads alike whatever the locale.
    EXPECT_EQ(readReleaseDate(QStringLiteral("2026-12-17"), french), release);
    EXPECT_EQ(readReleaseDate(QStringLiteral("2026-12-17"), american), release);
    // Day first with slashes matches the French short form.
    EXPECT_EQ(readReleaseDate(QStringLiteral("17/12/2026"), french), release);
    EXPECT_EQ(readReleaseDate(french.toString(release, QLocale::ShortFormat), french), release);
    // A two-digit year belongs to this century.
    EXPECT_EQ(readReleaseDate(american.toString(release, QLocale::ShortFormat), american), release);
    // Spaces around the date are ignored.
    EXPECT_EQ(readReleaseDate(QStringLiteral(" 2026-12-17 "), french), release);

    // Trailing words, month 13, a word, and month-first order in a French locale each give no
    // date.
    for (const char *text : {"17.12.2026 et plus", "2026-13-01", "demain", "12/17/2026"})
        EXPECT_FALSE(readReleaseDate(QString::fromUtf8(text), french)) << text;
}
