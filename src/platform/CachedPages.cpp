// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CachedPages.h"

#include <fcntl.h>

namespace Platform {

bool dropCachedPages(int handle)
{
    return ::posix_fadvise(handle, 0, 0, POSIX_FADV_DONTNEED) == 0;
}

QString openFilePath(int handle)
{
    return QStringLiteral("/proc/self/fd/%1").arg(handle);
}

} // namespace Platform
