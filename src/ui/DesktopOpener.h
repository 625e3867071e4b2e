// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QString>

#include "core/MessageLabels.h"

class QWidget;

namespace Platform {
class Dialogs;
class Shell;
} // namespace Platform

namespace Ui {

// Hands files and folders to the desktop. What cannot be opened is said in a
// message: a missing file, or a desktop with no application for it.
class DesktopOpener final
{
public:
    DesktopOpener(Platform::Shell &shell, Platform::Dialogs &dialogs, QWidget *window,
                  Core::MessageLabels messages);

    // Opens a file with the desktop's application for its kind (a browser for the help).
    void openFile(const QString &file) const;
    // The same, leaving the telling to the caller: what kept the file from opening, if anything.
    std::optional<QString> offerFile(const QString &file) const;
    // Shows a folder in the file manager.
    void showFolder(const QString &folder) const;
    // An archive in the desktop's archive manager, and the folder that holds it. An
    // archive not found is said with a word on the device it lives on.
    void openArchive(const QString &archive) const;
    void showArchiveFolder(const QString &archive) const;

private:
    bool found(const QString &path, bool folder, bool onDevice) const;
    std::optional<QString> missing(const QString &path, bool folder, bool onDevice) const;
    QString text(const Core::Message &message, const QString &path) const;
    void say(const Core::Message &message, const QString &path) const;
    void say(const QString &text) const;

    Platform::Shell &m_shell;
    Platform::Dialogs &m_dialogs;
    QWidget *m_window;
    Core::MessageLabels m_messages;
};

} // namespace Ui
