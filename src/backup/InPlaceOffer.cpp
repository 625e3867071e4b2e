// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/InPlaceOffer.h"

#include <QCoreApplication>

#include "backup/JobMessages.h"
#include "core/Failure.h"
#include "platform/Dialogs.h"

namespace Backup {

bool fitsOnlyInPlace(const JobEnd &end)
{
    // Both conditions must hold: a run that was stopped or ended Done never leads to the offer,
    // nor does a failure of any other kind.
    return end.outcome == JobOutcome::Failed && end.failure &&
           end.failure->kind() == Core::Failure::Kind::NoRoomBesidePrevious;
}

bool askReplaceInPlace(Platform::Dialogs &dialogs, QWidget *parent, const Core::MessageLabels &texts,
                       const JobEnd &end)
{
    // This reads end.failure without a check, so call it only when fitsOnlyInPlace(end) holds. The
    // question is the failure's own message, then the offer, then its risk, with a blank line
    // between each.
    const QString question = end.failure->message() + QStringLiteral("\n\n") +
                             texts.text(Messages::ReplaceInPlace) + QStringLiteral("\n\n") +
                             texts.text(Messages::ReplaceInPlaceRisk);
    // The dialog is titled with the application's name.
    return dialogs.askYesNo(parent, QCoreApplication::applicationName(), question) ==
           Platform::Dialogs::Answer::Yes;
}

} // namespace Backup
