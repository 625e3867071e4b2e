// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/Wildcard.h"

namespace Backup {

namespace {

// Equal characters are matched first; otherwise their case-folded forms are compared.
bool sameLetter(QChar a, QChar b)
{
    return a == b || a.toCaseFolded() == b.toCaseFolded();
}

// Greedy match with one back-track point, linear in practice.
bool matches(QStringView pattern, QStringView name)
{
    // p and n walk pattern and name; starAt is the last "*" seen and resumeAt the name position it
    // has absorbed up to. On a mismatch the star takes one more character and matching resumes
    // after it; earlier stars are never revisited.
    qsizetype p = 0;
    qsizetype n = 0;
    qsizetype starAt = -1;
    qsizetype resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            starAt = p++;
            resumeAt = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == QLatin1Char('?') || sameLetter(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (starAt >= 0) {
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

} // namespace

bool matchesWildcard(const QString &pattern, const QString &name)
{
    if (pattern.isEmpty())
        return false;
    if (matches(pattern, name))
        return true;
    // "*.*" against "README" fails the plain match, since it needs a dot; the name has no dot, so
    // "*" is tried and matches.
    return pattern.endsWith(QLatin1String(".*")) && !name.contains(QLatin1Char('.')) &&
           matches(QStringView(pattern).chopped(2), name);
}

} // namespace Backup
