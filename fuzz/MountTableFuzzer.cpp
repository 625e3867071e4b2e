// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as /proc/self/mountinfo: parsed without a crash, and each mount
// point escaped into one word and unescaped again to the same folder.
#include <cstdint>
#include <cstdlib>

#include <QByteArray>

#include "platform/MountTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const Platform::MountEntry &entry : Platform::parseMountTable(content)) {
        if (Platform::unescapeMountPath(Platform::escapeMountPath(entry.mountPoint)) != entry.mountPoint)
            std::abort();
    }
    return 0;
}
