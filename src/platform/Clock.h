#pragma once

#include <QDateTime>

namespace Platform {

// The wall clock the scheduler reads; tests hand in one they can set.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class SystemClock final : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

} // namespace Platform
