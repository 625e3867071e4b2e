// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DriveDesignation.h"

#include <QRegularExpression>

#include "platform/MountTable.h"

namespace Platform {

namespace {

// designation " - " [label " - " serial]
QRegularExpressionMatch matchEntry(const QString &text)
{
    static const QRegularExpression deviceEntry(QStringLiteral("^(\\S+) - (?:.* - \\d{1,10})?$"),
                                                QRegularExpression::DotMatchesEverythingOption);
    return deviceEntry.match(text);
}

} // namespace

QString DriveFolder(const QString &target)
{
    const QRegularExpressionMatch match = matchEntry(target);
    return match.hasMatch() ? UnescapeMountPath(match.captured(1)) : target;
}

bool IsDeviceEntry(const QString &text)
{
    return matchEntry(text).hasMatch();
}

QString ReadableTarget(const QString &target)
{
    const QRegularExpressionMatch match = matchEntry(target);
    if (!match.hasMatch())
        return target;
    return UnescapeMountPath(match.captured(1)) + target.mid(match.capturedEnd(1));
}

} // namespace Platform
