// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QString>

namespace Updater {

// Unpacks a release archive over an installation folder. The archive is
// checked whole first: an absolute name, a ".." component, a symbolic link or
// a name that resolves outside the folder refuses it all (UpdateError
// EntryRefused). Every file is then written beside its target and only once
// all are complete are they renamed over the installed ones, so a failure
// leaves the installed files as they were. Entries keep their Unix rights
// (without set-id bits) when the archive holds them, else the rights of the
// file they replace; read-only files are replaced and folders created.
// percent reports the progress of the file being written (0 to 100).
void installRelease(const QString &archivePath, const QString &folder,
                    const std::function<void(int percent)> &percent = {});

} // namespace Updater
