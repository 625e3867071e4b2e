// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as an archive: its directory checked and each small entry read
// back without a crash, whatever the names, sizes and offsets say.
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

#include <QString>

#include "archive/ArchiveReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const int fd = ::memfd_create("archive", MFD_CLOEXEC);
    if (fd < 0 || ::write(fd, data, size) != ssize_t(size)) {
        if (fd >= 0)
            ::close(fd);
        return 0;
    }
    {
        Archive::ArchiveReader reader(QStringLiteral("/proc/self/fd/%1").arg(fd));
        if (reader.open()) {
            reader.forEachEntry([&](const Archive::ArchiveEntry &entry) {
                // Encrypted entries go to libzip, which has its own fuzzing.
                if (!entry.encrypted && entry.size < 1024 * 1024)
                    reader.readData(entry, [](const char *, qint64) { return true; });
                return true;
            });
        }
    }
    ::close(fd);
    return 0;
}
