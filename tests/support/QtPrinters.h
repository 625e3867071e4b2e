// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>

#include <QByteArray>
#include <QString>
#include <QStringList>

// Readable failure messages for Qt's text types.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray &bytes, std::ostream *out)
{
    *out << '"' << bytes.toStdString() << '"';
}

inline void PrintTo(const QStringList &list, std::ostream *out)
{
    *out << '['
         << list.join(QStringLiteral("\", \""))
                .prepend(QLatin1Char('"'))
                .append(QLatin1Char('"'))
                .toStdString()
         << ']';
}
