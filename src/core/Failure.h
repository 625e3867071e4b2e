// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>

#include <QString>

namespace Core {

// The one kind of error the program raises. Handlers let it travel to the
// application-wide failure handler, which records its message; the kind lets
// callers react without comparing message texts.
class Failure : public std::runtime_error
{
public:
    enum class Kind
    {
        Other,
        ArchiveNotUpdatable,  // the kept archive cannot be updated in place: rebuild it once
        NoRoomForWork,        // the work data of the archive found no room
        NoRoomBesidePrevious, // the new archive fits on the target only in place of the previous one
        TargetGone,           // the target is no longer the volume the job started on
        PasswordUnreadable,   // the archive password could not be decrypted
        Stopped,              // the user stopped the job
    };

    // detail: the system's own words behind the message (an English error
    // text), for the log; the message is what the user reads.
    explicit Failure(const QString &message, Kind kind = Kind::Other, const QString &detail = QString())
        : std::runtime_error(message.toStdString())
        , m_message(message)
        , m_kind(kind)
        , m_detail(detail)
    {
    }

    QString message() const { return m_message; }
    Kind kind() const { return m_kind; }
    QString detail() const { return m_detail; }
    // The message followed by the system's own words, as the log keeps it.
    QString loggedText() const
    {
        if (m_detail.isEmpty())
            return m_message;
        return m_message + QStringLiteral(" (") +
               QString(m_detail).replace(QLatin1Char(';'), QLatin1Char(',')) + QLatin1Char(')');
    }

private:
    QString m_message;
    Kind m_kind;
    QString m_detail;
};

} // namespace Core
