// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "core/MessageLabels.h"

namespace Alerts {

// The body of the error e-mail, line by line, in the words of texts: the notice, the error text
// between "Erreur : " and ". ", the date and time, then the user's own lines.
QStringList errorMailLines(const Core::MessageLabels &texts, const QString &errorText,
                           const QString &dateTime, const QStringList &userLines);

// The date and time as the user's locale writes them: short date, a blank, long time.
QString localDateTimeText(const QDateTime &when);

// A plain-text message in UTF-8, ready for the DATA command: headers (the
// subject encoded for mail when it is not plain ASCII), a blank line, then the
// lines, every line ended by CRLF. Line breaks inside a text start a new line.
QByteArray plainTextMessage(const QString &from, const QString &to, const QString &subject,
                            const QStringList &lines, const QDateTime &date);

} // namespace Alerts
