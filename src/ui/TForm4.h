// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include <QDialog>

#include "backup/JobControls.h"
#include "devices/ConnectionPrompt.h"
#include "ui/ControlRegistry.h"

class QCloseEvent;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;
class QToolButton;

namespace Core {
class FailureRouter;
class MessageLabels;
} // namespace Core

namespace Ui {

// The prompt that slides up at the bottom-right corner of the screen when a
// device with backup lines arrives, and shows the progress of those backups.
class TForm4 final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm4)

public:
    TForm4(Devices::PromptLinks links, const Core::FailureRouter &failures, QWidget *parent);
    ~TForm4() override;

    Devices::ConnectionPrompt &prompt() { return *m_prompt; }
    // Captions in the interface language; the font shrinks until they fit the small window.
    void showTexts(const Core::MessageLabels &texts);
    // The file label, bars and sizes the jobs write while the prompt shows.
    Backup::PromptIndicators indicators() const { return {Label5, ProgressBar1, ProgressBar2, progressText}; }

    QLabel *Label1 = nullptr;
    QToolButton *SpeedButton1 = nullptr; // the corner button: closes the window
    QLabel *Label2 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label3 = nullptr;
    QPushButton *Button1 = nullptr;       // "Oui"
    QPushButton *Button2 = nullptr;       // "Non"
    QLabel *Label5 = nullptr;             // file being handled, written by the jobs
    QProgressBar *ProgressBar2 = nullptr; // item being archived, written by the jobs
    QProgressBar *ProgressBar1 = nullptr; // whole archive, written by the jobs
    QLabel *progressText = nullptr;       // bytes done of total, speed, time left, written by the jobs
    QListWidget *ListBox1 = nullptr;      // the requests offered, never shown
    QTimer *Timer1 = nullptr;

signals:
    // "Oui": the backups offered are queued.
    void backupsAccepted();

public slots:
    // Escape closes the window like the corner button.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void paintBackground();

    ControlRegistry m_registry;
    std::unique_ptr<Devices::ConnectionPrompt> m_prompt;
};

} // namespace Ui
