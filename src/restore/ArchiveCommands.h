// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QTextStream;

namespace Restore {

// The command line's ways of getting files back. Exit codes: 0 all went
// well, 1 the archive or the destination could not be opened, 4 damaged
// entries (named on the error output).
constexpr int kDamaged = 4;

// Every entry: size, date and time to the second, name (a folder's with a
// final "/"), one per line, the name as its stored bytes.
int listArchive(const QString &archive, QTextStream &err);

// Reads every entry and checks its CRC.
int checkArchive(const QString &archive, const QString &password, QTextStream &out, QTextStream &err);

struct RestoreRequest
{
    QString archive;
    QString destination;
    QString only;       // a pattern; empty: every entry
    QString password;   // for encrypted entries
    QString onConflict; // skip, replace or keep-both
};

// Puts the entries back under the destination; 2 for an unknown conflict answer.
int restoreArchive(const RestoreRequest &request, QTextStream &out, QTextStream &err);

} // namespace Restore
