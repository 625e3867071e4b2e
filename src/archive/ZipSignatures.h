// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

namespace Archive {

// The signatures that open each record of a ZIP file, as stored (little endian).
constexpr quint32 kLocalSignature = 0x04034b50;
constexpr quint32 kRecordSignature = 0x02014b50;
constexpr quint32 kZip64EndSignature = 0x06064b50;
constexpr quint32 kZip64LocatorSignature = 0x07064b50;
constexpr quint32 kEndSignature = 0x06054b50;
constexpr quint32 kDescriptorSignature = 0x08074b50;

} // namespace Archive
