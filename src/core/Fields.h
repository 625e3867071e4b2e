// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Core {

// The k-th field (from 1) of a text whose fields are each terminated by the
// separator. Text after the last separator is never a field; a missing field
// is empty.
QString FieldAt(const QString &text, QChar separator, int k);

} // namespace Core
