// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "core/CompareText.h"

#include <algorithm>

namespace Core {

namespace {

char16_t foldAsciiCase(QChar c)
{
    const char16_t code = c.unicode();
    // Only A to Z fold: 'Q' becomes 'q', while 'É' or any other code stays as it is.
    return code >= u'A' && code <= u'Z' ? static_cast<char16_t>(code + (u'a' - u'A')) : code;
}

} // namespace

int CompareText(const QString &left, const QString &right)
{
    const qsizetype common = std::min(left.size(), right.size());
    for (qsizetype i = 0; i < common; ++i) {
        // UTF-16 code units are compared one by one, and the first difference decides.
        const char16_t a = foldAsciiCase(left.at(i));
        const char16_t b = foldAsciiCase(right.at(i));
        if (a != b)
            return a < b ? -1 : 1;
    }
    // On an equal prefix the shorter text sorts first: "ab" before "abc".
    return left.size() == right.size() ? 0 : (left.size() < right.size() ? -1 : 1);
}

} // namespace Core
