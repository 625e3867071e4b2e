// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace Core {
class MessageLabels;
}
namespace Platform {
class Shell;
}

namespace Ui {

// The about box "A propos": shown without blocking the main window, kept for
// the whole run. Its link opens the product page of this build.
class TAboutBox final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TAboutBox)

public:
    TAboutBox(Platform::Shell &shell, QWidget *parent);

    // Shows the box without making it modal, centred on the screen.
    void showBox();
    // The box's texts in the interface language.
    void showTexts(const Core::MessageLabels &texts);

    static QString productPageUrl();
    static QString versionText();

    QLabel *ProgramIcon = nullptr;
    QLabel *ProductName = nullptr;
    QLabel *Version = nullptr;
    QLabel *Copyright = nullptr; // the copyright and the licence
    QPlainTextEdit *Comments = nullptr;
    QLabel *LinkLabel = nullptr;
    QPushButton *OKButton = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Platform::Shell &m_shell;
};

} // namespace Ui
