// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Platform {

// The user's own entry in the desktop's autostart folder ($XDG_CONFIG_HOME/autostart), which starts a
// program with each session of this user only.
class SessionAutostart final
{
public:
    // entryName: the entry's file name, which an entry of the same name for all users shares.
    explicit SessionAutostart(const QString &entryName);

    QString entryPath() const;
    // Whether the program starts with the session: the user's entry, else one for all users, is
    // there and not switched off.
    bool enabled() const;
    // Writes the user's entry that starts program; false, with the reason in error(), on failure.
    bool enable(const QString &program);
    // Takes the user's entry away; an entry for all users of the same name is switched off for this
    // user. False, with the reason in error(), on failure.
    bool disable();
    QString error() const { return m_error; }

private:
    bool write(const QByteArray &contents);

    QString m_entryName;
    QString m_error;
};

} // namespace Platform
