#pragma once

#include <QString>

namespace Platform {

// One running instance per user: an exclusive lock on a per-user file, held
// until this object is destroyed or the process ends.
class InstanceLock final
{
public:
    explicit InstanceLock(const QString &name);
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    // False when another process of this user already holds the lock.
    bool acquire();

    static QString lockFilePath(const QString &name);

private:
    QString m_path;
    int m_fd = -1;
};

} // namespace Platform
