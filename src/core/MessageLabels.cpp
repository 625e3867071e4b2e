// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "core/MessageLabels.h"

namespace Core {

MessageLabels::MessageLabels(Caption caption)
    : m_caption(std::move(caption))
{
}

QString MessageLabels::text(const Message &message) const
{
    const QString caption = m_caption ? m_caption(QString::fromLatin1(message.name)) : QString();
    return caption.isEmpty() ? QString::fromUtf8(message.french) : caption;
}

} // namespace Core
