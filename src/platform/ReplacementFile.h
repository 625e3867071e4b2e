// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QString>

namespace Platform {

// A new version of a file, written beside it, that replaces it only on
// commit(). Where the file system allows it the new version has no name
// until commit(), so a crash or a kill during the write leaves nothing in the
// folder; elsewhere (FAT sticks) it is a hidden work file that discard() and
// the destructor remove. The old file stays as it was until the rename.
class ReplacementFile final
{
public:
    explicit ReplacementFile(const QString &target);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile &) = delete;
    ReplacementFile &operator=(const ReplacementFile &) = delete;

    // Called when the drive is full in the middle of a write; true when it
    // made room, and the write goes on.
    std::function<bool()> onNoRoom;

    // Each returns false (or -1) on failure, with errorCode() set to errno.
    bool open();
    qint64 write(const char *data, qint64 size);
    bool seek(qint64 offset, int whence);
    qint64 position();
    // Flushes the new version to the disk, which may take a while; commit()
    // then has little left to do.
    bool flush();
    // Gives the new version these rights (chmod bits) instead of the old one's.
    bool setMode(unsigned mode);
    // Flushes the new version to the disk and puts it in place of the target.
    bool commit();
    void discard();

    // Removes the work files of this target that a kill between their
    // naming and their rename left in its folder; false when one stays.
    static bool removeStrandedWorkFiles(const QString &target);

    int errorCode() const { return m_error; }
    // The open work file, -1 when none.
    int handle() const { return m_fd; }

private:
    bool fail();
    bool linkUnnamedFile(QByteArray &tempName);

    QString m_target;
    QByteArray m_workName; // empty while the work file has no name
    int m_fd = -1;
    int m_error = 0;
    qint64 m_unflushed = 0; // written since the disk was last asked to start

    static constexpr qint64 kWritebackStep = 8 * 1024 * 1024;
};

} // namespace Platform
