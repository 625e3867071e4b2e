// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WidgetDialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace Platform {

// Returns Yes or No from whichever of the two buttons ended the dialog, and Closed only when the
// clicked button is neither of them.
Dialogs::Answer WidgetDialogs::askYesNo(QWidget *parent, const QString &title, const QString &text)
{
    // Standard buttons: Qt's translation of the interface language names them, as in every other dialog.
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    // Enter answers Yes and Escape answers No, so the keyboard alone gives one of the two answers.
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    box.exec();
    // The clicked button is compared rather than exec()'s return value, so each button maps to
    // exactly one answer.
    if (box.clickedButton() == box.button(QMessageBox::Yes))
        return Answer::Yes;
    if (box.clickedButton() == box.button(QMessageBox::No))
        return Answer::No;
    return Answer::Closed;
}

void WidgetDialogs::inform(QWidget *parent, const QString &title, const QString &text)
{
    // A single Ok button; the call blocks until the box is dismissed and returns nothing.
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

QString WidgetDialogs::browseFolder(QWidget *parent, const QString &title, const QString &startFolder)
{
    // Returns an empty string when the user cancels; DontResolveSymlinks keeps a chosen link in
    // the path as it was picked, not as its target.
    return QFileDialog::getExistingDirectory(parent, title, startFolder,
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
}

QString WidgetDialogs::openFile(QWidget *parent, const QString &title, const QString &startFolder,
                                const QString &filter)
{
    // Returns an empty string when the user cancels; the filter uses Qt's "Name (*.ext)" syntax.
    return QFileDialog::getOpenFileName(parent, title, startFolder, filter);
}

} // namespace Platform
