// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QString>

namespace Platform {

// Per-user protection of secrets kept in text files. A protected value is
// text with a marker prefix and never holds a backslash, CR or LF.
class DataProtection
{
public:
    virtual ~DataProtection() = default;
    virtual QString protect(const QString &clearText) = 0;
    // The clear text of a protected value; nothing when the value is not a
    // protected one or cannot be opened with this user's key.
    virtual std::optional<QString> unprotect(const QString &stored) = 0;
    // What the user must hear about this user's key (found damaged and
    // replaced, or unreadable), in French; empty when all is well.
    virtual QString keyNotice() const { return {}; }

    static bool isProtected(const QString &stored) { return stored.startsWith(marker()); }
    static QString marker() { return QStringLiteral("kvsecret1:"); }
};

} // namespace Platform
