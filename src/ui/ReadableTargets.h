// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QVariant>

#include "platform/DriveDesignation.h"

namespace Ui {

// A delegate that shows device entries as a person reads them, mount points
// unescaped, while the items keep the stored entries.
template <typename Delegate> class ReadableTargets final : public Delegate
{
public:
    using Delegate::Delegate;

    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        return Delegate::displayText(Platform::readableTarget(value.toString()), locale);
    }
};

} // namespace Ui
