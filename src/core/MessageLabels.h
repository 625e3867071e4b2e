// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QString>

namespace Core {

// A message for the user: the name of the message label that holds it, and its French text,
// the label's caption until the language file gives another.
struct Message
{
    const char *name;
    const char *french;
};

// Messages read from the message labels of the main window at the moment they are shown, so
// that the language file translates them as it translates any caption. Without labels (an
// engine on its own) a message is its French text.
class MessageLabels final
{
public:
    // The caption of the label of that name; empty when there is no such label.
    using Caption = std::function<QString(const QString &name)>;

    MessageLabels() = default;
    explicit MessageLabels(Caption caption);

    QString text(const Message &message) const;

private:
    Caption m_caption;
};

} // namespace Core
