#include "backup/DosDateTime.h"

namespace Backup {

quint32 DosDateTime(const QDateTime &moment)
{
    const QDateTime local = moment.toLocalTime();
    QDate date = local.date();
    QTime time = local.time();
    if (!date.isValid() || date.year() < 1980) {
        date = QDate(1980, 1, 1);
        time = QTime(0, 0);
    } else if (date.year() > 2107) {
        date = QDate(2107, 12, 31);
        time = QTime(23, 59, 58);
    }
    const quint32 dosDate =
        quint32(date.year() - 1980) << 9 | quint32(date.month()) << 5 | quint32(date.day());
    const quint32 dosTime =
        quint32(time.hour()) << 11 | quint32(time.minute()) << 5 | quint32(time.second() / 2);
    return dosDate << 16 | dosTime;
}

quint16 DosDatePart(quint32 packed)
{
    return quint16(packed >> 16);
}

quint16 DosTimePart(quint32 packed)
{
    return quint16(packed & 0xFFFF);
}

} // namespace Backup
