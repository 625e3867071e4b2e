// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Fields.h"

namespace Core {

QString FieldAt(const QString &text, QChar separator, int k)
{
    // Fields count from 1, so a k of zero or below gives empty.
    if (k < 1)
        return {};
    qsizetype start = 0;
    // Example: "a;b;c" with ';' and k 2 gives "b"; k 3 gives empty, since "c" has no separator
    // after it.
    for (int field = 1;; ++field) {
        const qsizetype end = text.indexOf(separator, start);
        if (end < 0)
            return {};
        if (field == k)
            return text.mid(start, end - start);
        start = end + 1;
    }
}

} // namespace Core
