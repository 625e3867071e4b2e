// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/ProgressMeasure.h"

#include <QStringList>

#include "backup/ProgressMessages.h"

namespace Backup {

namespace {

// A speed measured over less than this says little.
constexpr qint64 kMeasuredMs = 1000;

// "0:42", "12:05", "1:02:03".
QString duration(qint64 seconds)
{
    // 3723 seconds gives hours 1, minutes 2 and seconds 3, shown as 1:02:03. 42 seconds gives
    // 0:42.
    const qint64 hours = seconds / 3600;
    const qint64 minutes = (seconds / 60) % 60;
    const QLatin1Char zero('0');
    if (hours > 0)
        return QStringLiteral("%1:%2:%3").arg(hours).arg(minutes, 2, 10, zero).arg(seconds % 60, 2, 10, zero);
    return QStringLiteral("%1:%2").arg(minutes).arg(seconds % 60, 2, 10, zero);
}

} // namespace

ProgressFigures measureProgress(const RunProgress &progress, qint64 elapsedMs)
{
    ProgressFigures figures;
    figures.bytesDone = progress.bytesDone;
    // Until the listing is finished, the total stays unset, and so does the time left.
    if (progress.listingDone)
        figures.bytesTotal = progress.bytesListed;
    if (elapsedMs >= kMeasuredMs)
        figures.bytesPerSecond = progress.bytesDone * 1000 / elapsedMs;
    if (figures.bytesTotal && figures.bytesPerSecond > 0) {
        const qint64 left = qMax<qint64>(0, *figures.bytesTotal - figures.bytesDone);
        // The time left is rounded up, and the bytes left never go below zero when more were done
        // than listed: 3000001 bytes left at 1000000 per second gives 4.
        figures.secondsLeft = (left + figures.bytesPerSecond - 1) / figures.bytesPerSecond;
    }
    return figures;
}

QString progressText(const ProgressFigures &figures, const Core::MessageLabels &texts, const QLocale &locale)
{
    using namespace ProgressMessages;
    const auto size = [&locale](qint64 bytes) {
        // Sizes are shown with one decimal, in SI units (powers of 1000).
        return locale.formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
    };
    QStringList parts;
    // The first part names the total only once it is known. Speed and time left follow only when
    // they have been measured, and the parts are joined by a middle dot.
    parts << (figures.bytesTotal
                  ? texts.text(BytesOfTotal).arg(size(figures.bytesDone), size(*figures.bytesTotal))
                  : texts.text(BytesListing).arg(size(figures.bytesDone)));
    if (figures.bytesPerSecond > 0)
        parts << texts.text(Speed).arg(size(figures.bytesPerSecond));
    if (figures.secondsLeft)
        parts << texts.text(TimeLeft).arg(duration(*figures.secondsLeft));
    return parts.join(QStringLiteral(" · "));
}

} // namespace Backup
