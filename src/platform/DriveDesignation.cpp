// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DriveDesignation.h"

#include <QRegularExpression>

#include "platform/MountTable.h"

namespace Platform {

namespace {

// designation " - " [label " - " serial]
QRegularExpressionMatch matchEntry(const QString &text)
{
    // Group 1 is the first run of non-blanks; after " - " comes either nothing or a label, any
    // text including line breaks, then " - " and one to ten digits.
    static const QRegularExpression deviceEntry(QStringLiteral("^(\\S+) - (?:.* - \\d{1,10})?$"),
                                                QRegularExpression::DotMatchesEverythingOption);
    return deviceEntry.match(text);
}

} // namespace

QString driveFolder(const QString &target)
{
    const QRegularExpressionMatch match = matchEntry(target);
    // A text not of that form is the folder itself.
    return match.hasMatch() ? unescapeMountPath(match.captured(1)) : target;
}

bool isDeviceEntry(const QString &text)
{
    return matchEntry(text).hasMatch();
}

QString readableTarget(const QString &target)
{
    const QRegularExpressionMatch match = matchEntry(target);
    if (!match.hasMatch())
        return target;
    // Only the first word is unescaped; the label and serial stay as they are.
    return unescapeMountPath(match.captured(1)) + target.mid(match.capturedEnd(1));
}

} // namespace Platform
