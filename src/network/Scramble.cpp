// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "network/Scramble.h"

namespace Network {

namespace {

// Chosen so that "\", CR and LF come only from characters nobody types
// (U+00D7 "×" and two C1 controls).
constexpr char16_t kKey = 0x8B;
constexpr int kMaxLength = 255;

} // namespace

QString Scramble(const QString &text)
{
    QString scrambled = text.left(kMaxLength);
    for (QChar &c : scrambled) {
        // The one-byte form is Latin-1; a character beyond it keeps its high byte.
        c = QChar(char16_t(c.unicode() ^ kKey));
    }
    return scrambled;
}

bool scramblable(const QString &login)
{
    for (const QChar c : login.left(kMaxLength)) {
        if (c.unicode() > 0xFF)
            return false;
        const char16_t scrambled = c.unicode() ^ kKey;
        if (scrambled == u'\\' || scrambled == u'\r' || scrambled == u'\n')
            return false;
    }
    return true;
}

} // namespace Network
