#include "schedule/BackupRequest.h"

#include "core/Fields.h"

namespace Schedule {

namespace {

constexpr QChar kSeparator = QLatin1Char('|');

} // namespace

BackupRequest BackupRequest::fromText(const QString &text)
{
    // The last field has no separator of its own unless the text ends with one.
    const QString fields = text + kSeparator;
    const auto field = [&fields](int k) { return Core::FieldAt(fields, kSeparator, k); };
    return {field(1), field(2), field(3), field(4) != QLatin1String("0")};
}

BackupRequest BackupRequest::ofLine(const ScheduleLine &line, const QString &targetFolder)
{
    return {line.source, targetFolder, line.filter, line.subfolders != QLatin1String("0")};
}

QString BackupRequest::toText() const
{
    return source + kSeparator + target + kSeparator + filter + kSeparator +
           (subfolders ? QLatin1Char('1') : QLatin1Char('0'));
}

} // namespace Schedule
