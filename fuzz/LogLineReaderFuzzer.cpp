// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as one line of a log file opened in the log viewer: a row always
// comes back, with its five fields and one of the three images, and no field
// keeps the written form of a ";" or a line end.
#include <cstdint>
#include <cstdlib>

#include <QByteArrayView>

#include "journal/LogLineReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const Journal::LogRow row =
        Journal::readLogLine(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (row.fields.size() != Journal::LogRow::kFields)
        std::abort();
    if (row.image != Journal::LogImage::Error && row.image != Journal::LogImage::Backup &&
        row.image != Journal::LogImage::FileError)
        std::abort();
    for (const QString &field : row.fields) {
        for (const char *escaped : {"\\073", "\\015", "\\012"}) {
            if (field.contains(QLatin1String(escaped)))
                std::abort();
        }
    }
    return 0;
}
