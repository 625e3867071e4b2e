// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DesktopOpener.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "ui/OpenerMessages.h"

namespace Ui {

namespace {

// Only the separators change, so a path shows in the platform's own form, for example
// "C:/Sauvegardes/a.zip" as "C:\Sauvegardes\a.zip" on Windows.
QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

DesktopOpener::DesktopOpener(Platform::Shell &shell, Platform::Dialogs &dialogs, QWidget *window,
                             Core::MessageLabels messages)
    : m_shell(shell)
    , m_dialogs(dialogs)
    , m_window(window)
    , m_messages(std::move(messages))
{
}

void DesktopOpener::openFile(const QString &file) const
{
    // Nothing is shown when the file opens; any problem offerFile returns goes to the dialog.
    if (const std::optional<QString> problem = offerFile(file))
        say(*problem);
}

std::optional<QString> DesktopOpener::offerFile(const QString &file) const
{
    // The file must exist as a regular file, with no device advice. A missing file therefore gets
    // the missing message and never the no-application one.
    if (std::optional<QString> absent = missing(file, false, false))
        return absent;
    if (!m_shell.open(file))
        return text(OpenerMessages::NoApplication, file);
    return std::nullopt;
}

void DesktopOpener::showFolder(const QString &folder) const
{
    // The && runs explore only for a folder that exists. found has already told the user
    // otherwise, so each call shows at most one message.
    if (found(folder, true, false) && !m_shell.explore(folder))
        say(OpenerMessages::NoFileManager, folder);
}

void DesktopOpener::openArchive(const QString &archive) const
{
    if (found(archive, false, true) && !m_shell.open(archive))
        say(OpenerMessages::NoArchiveApplication, archive);
}

void DesktopOpener::showArchiveFolder(const QString &archive) const
{
    // absolutePath gives the archive's folder, e.g. "/media/cle/b.zip" gives "/media/cle". It is
    // checked with the device advice too.
    const QString folder = QFileInfo(archive).absolutePath();
    if (found(folder, true, true) && !m_shell.explore(folder))
        say(OpenerMessages::NoFileManager, folder);
}

bool DesktopOpener::found(const QString &path, bool folder, bool onDevice) const
{
    const std::optional<QString> absent = missing(path, folder, onDevice);
    if (absent)
        say(*absent);
    return !absent;
}

std::optional<QString> DesktopOpener::missing(const QString &path, bool folder, bool onDevice) const
{
    const QFileInfo info(path);
    // The kind checked follows the flag, so a folder passed where a file is expected counts as
    // missing.
    if (folder ? info.isDir() : info.isFile())
        return std::nullopt;
    QString said = text(folder ? OpenerMessages::FolderMissing : OpenerMessages::FileMissing, path);
    // The advice to plug the device in is joined after one space.
    if (onDevice)
        said += QLatin1Char(' ') + m_messages.text(OpenerMessages::PlugItIn);
    return said;
}

QString DesktopOpener::text(const Core::Message &message, const QString &path) const
{
    // arg fills the message's lowest-numbered place marker with the path in native form.
    return m_messages.text(message).arg(shown(path));
}

void DesktopOpener::say(const Core::Message &message, const QString &path) const
{
    say(text(message, path));
}

void DesktopOpener::say(const QString &text) const
{
    // Each message is titled with the application's name and shown over the window given at
    // construction.
    m_dialogs.inform(m_window, QCoreApplication::applicationName(), text);
}

} // namespace Ui
