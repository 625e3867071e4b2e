// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/ShownFailure.h"

#include <QRegularExpression>
#include <QStringList>

#include "backup/JobMessages.h"

namespace Backup {

namespace {

QString french(const Core::Message &message)
{
    return QString::fromUtf8(message.french);
}

// The French text with its holes as groups: the first hole takes all it can, so that a folder
// holding " : " stays whole before the reason.
QRegularExpression patternOf(const Core::Message &message)
{
    static const QRegularExpression hole(QStringLiteral("%\\d"));
    QStringList parts = french(message).split(hole);
    for (QString &part : parts)
        part = QRegularExpression::escape(part);
    return QRegularExpression(QRegularExpression::anchoredPattern(parts.join(QStringLiteral("(.*)"))),
                              QRegularExpression::DotMatchesEverythingOption);
}

QString shownReason(const QString &reason, const Core::MessageLabels &texts)
{
    return reason == french(Messages::NoSpace) ? texts.text(Messages::NoSpace) : reason;
}

} // namespace

QString shownFailure(const QString &recorded, const Core::MessageLabels &texts)
{
    using namespace Messages;
    for (const Core::Message &whole : {Stopped, UnknownError, NoSpace, ReadBackFailed, InPlaceRefused}) {
        if (recorded == french(whole))
            return texts.text(whole);
    }
    for (const Core::Message &withFolder : {TargetMissing, SourceMissing}) {
        if (const QRegularExpressionMatch found = patternOf(withFolder).match(recorded); found.hasMatch())
            return texts.text(withFolder).arg(found.captured(1));
    }
    if (const QRegularExpressionMatch found = patternOf(ArchiveNotWritten).match(recorded); found.hasMatch())
        return texts.text(ArchiveNotWritten).arg(found.captured(1), shownReason(found.captured(2), texts));
    return recorded;
}

} // namespace Backup
