#include "devices/DriveDesignation.h"

#include <QRegularExpression>

namespace Devices {

namespace {

// The mount table's escapes of a mount point, octal on three digits.
QString unescaped(const QString &word)
{
    static const QRegularExpression escape(QStringLiteral(R"(\\(040|011|012|134))"));
    QString result;
    qsizetype last = 0;
    for (QRegularExpressionMatchIterator it = escape.globalMatch(word); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += word.mid(last, match.capturedStart() - last);
        result += QChar(match.captured(1).toInt(nullptr, 8));
        last = match.capturedEnd();
    }
    return result + word.mid(last);
}

} // namespace

QString DriveDesignation(const QString &target)
{
    // A device entry: one word, " - ", then the label, " - " and the serial
    // in decimal, or nothing at all in the short form.
    static const QRegularExpression deviceEntry(QStringLiteral(R"(^(\S+) - (.* - \d+)?$)"));
    const QRegularExpressionMatch match = deviceEntry.match(target);
    return match.hasMatch() ? unescaped(match.captured(1)) : target;
}

} // namespace Devices
