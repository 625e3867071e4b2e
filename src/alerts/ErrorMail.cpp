// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "alerts/ErrorMail.h"

#include <algorithm>
#include <cstdlib>

#include <QLocale>
#include <QRegularExpression>
#include <QUuid>

#include "alerts/AlertMessages.h"

namespace Alerts {

namespace {

// The encoded word is 10 + 52 + 2 = 64 characters, and "Subject: " adds 9 more to the first line.
constexpr qsizetype kEncodedChunkBytes = 39; // 52 characters of base64: a folded header line stays under 78

// Texts typed on one line never carry line breaks into a header.
QByteArray headerText(const QString &text)
{
    // For example, "a\r\n\tb" becomes "a b"; each run of breaks and tabs becomes one blank.
    QString line = text;
    line.replace(QRegularExpression(QStringLiteral("[\\r\\n\\t]+")), QStringLiteral(" "));
    return line.trimmed().toUtf8();
}

bool isPlainAscii(const QByteArray &text)
{
    // Any control byte, or any byte of a multibyte UTF-8 character (0x80 and above), makes the
    // text need encoding.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

// RFC 2047 encoded words, cut between characters, folded onto continuation lines.
QByteArray encodedHeaderText(const QString &text)
{
    const QByteArray utf8 = headerText(text);
    // Plain ASCII that contains "=?" is encoded too, so a reader cannot mistake it for an encoded
    // word.
    if (isPlainAscii(utf8) && !utf8.contains("=?"))
        return utf8;
    QList<QByteArray> words;
    qsizetype start = 0;
    while (start < utf8.size()) {
        // Example: if a two-byte "é" sits at bytes 38 and 39, byte 39 is a continuation byte, so
        // end moves back to 38 and this word takes 38 bytes. The end > start test stops the loop
        // from backing up to an empty word.
        qsizetype end = std::min(start + kEncodedChunkBytes, utf8.size());
        // Never split a character: back up to the first byte of a UTF-8 sequence.
        while (end < utf8.size() && end > start && (uchar(utf8.at(end)) & 0xC0) == 0x80)
            --end;
        words.append("=?UTF-8?B?" + utf8.mid(start, end - start).toBase64() + "?=");
        start = end;
    }
    // Each continuation line starts with a blank, which folds the header.
    return words.join("\r\n ");
}

QByteArray rfc2822Date(const QDateTime &date)
{
    const QLocale c = QLocale::c();
    // Seconds become minutes: an offset of -90 minutes gives "-0130", and +120 gives "+0200".
    const int offset = date.offsetFromUtc() / 60;
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(std::abs(offset) / 60, 2, 10, QLatin1Char('0'))
                             .arg(std::abs(offset) % 60, 2, 10, QLatin1Char('0'));
    // The C locale gives the English day and month names the date header needs, whatever the
    // user's language.
    return (c.toString(date, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")) + zone).toLatin1();
}

QByteArray messageId(const QString &from)
{
    // section(-1) takes what follows the last '@', or the whole address when there is none; a
    // trailing '@' leaves it empty, and "kestrivane" is used instead.
    const QString domain = from.section(QLatin1Char('@'), -1);
    return "<" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + "@" +
           headerText(domain.isEmpty() ? QStringLiteral("kestrivane") : domain) + ">";
}

} // namespace

QStringList errorMailLines(const Core::MessageLabels &texts, const QString &errorText,
                           const QString &dateTime, const QStringList &userLines)
{
    // The blank lines are a single space each.
    QStringList lines{QStringLiteral(" "),
                      texts.text(Messages::MailGreeting),
                      texts.text(Messages::MailIntro),
                      QStringLiteral(" "),
                      texts.text(Messages::MailError).arg(errorText),
                      texts.text(Messages::MailWhen).arg(dateTime),
                      QStringLiteral(" ")};
    lines += userLines;
    return lines;
}

QString localDateTimeText(const QDateTime &when)
{
    const QLocale locale = QLocale::system();
    return locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(when.time(), QLocale::LongFormat);
}

QByteArray plainTextMessage(const QString &from, const QString &to, const QString &subject,
                            const QStringList &lines, const QDateTime &date)
{
    QByteArray message;
    message += "From: " + headerText(from) + "\r\n";
    message += "To: " + headerText(to) + "\r\n";
    message += "Subject: " + encodedHeaderText(subject) + "\r\n";
    message += "Date: " + rfc2822Date(date) + "\r\n";
    message += "Message-ID: " + messageId(from) + "\r\n";
    message += "MIME-Version: 1.0\r\n";
    message += "Content-Type: text/plain; charset=UTF-8\r\n";
    message += "Content-Transfer-Encoding: 8bit\r\n";
    message += "\r\n";
    // Built once and reused for every message; CRLF is listed first, so "\r\n" counts as one break
    // rather than two.
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\r|\\n"));
    for (const QString &line : lines) {
        // A line "a\nb" becomes two body lines, and an empty line becomes a bare CRLF.
        for (const QString &part : line.split(lineBreak))
            message += part.toUtf8() + "\r\n";
    }
    return message;
}

} // namespace Alerts
