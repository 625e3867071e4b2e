// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QList>
#include <QString>
#include <QStringList>

#include "backup/JobEnd.h"
#include "core/MessageLabels.h"
#include "core/Options.h"
#include "schedule/BackupQueue.h"
#include "schedule/ScheduleLine.h"

class QLabel;
class QProgressBar;
class QRect;
class QPushButton;
class QTimer;
class QWidget;

namespace Platform {
class DesktopNotifier;
class Dialogs;
class Pause;
class VolumeEject;
struct EjectFailure;
} // namespace Platform

namespace Devices {

// The prompt window's own controls.
struct PromptControls
{
    QWidget *window = nullptr;
    QLabel *Label2 = nullptr;       // the question, "Sauvegarde en cours" while the backups run
    QLabel *Label3 = nullptr;       // drive of the last line offered
    QPushButton *Button1 = nullptr; // "Oui"
    QPushButton *Button2 = nullptr; // "Non"
    QProgressBar *ProgressBar1 = nullptr;
    QProgressBar *ProgressBar2 = nullptr;
    QLabel *progressText = nullptr; // sizes, speed and time left of the backup under way
    QTimer *Timer1 = nullptr;       // slide-in, once
    // Shows the requests offered, as texts, in the hidden list the design keeps.
    std::function<void(const QStringList &requests)> mirror;
};

// What the prompt reads and writes on the main window, and the services it uses.
struct PromptLinks
{
    Schedule::BackupQueue *queue = nullptr;
    std::function<bool()> jobIdle;                        // no job runs and none is being checked
    Core::OptionsSource options;                          // the safe removal offered at the end
    std::function<Schedule::LoadedLines()> scheduleLines; // the loaded backup lines, in file order
    Platform::Dialogs *dialogs = nullptr;
    Platform::VolumeEject *eject = nullptr;
    Platform::Pause *pause = nullptr;
    std::function<void()> beep;
    Platform::DesktopNotifier *notifier = nullptr; // asks the question too where the prompt cannot slide
    Core::MessageLabels messages;                  // the end of the backups and the safe removal
};

// Offers the backup lines of an arriving device, queues them on "Oui", follows
// the jobs' ends until the queue is done, then tells how they went and offers
// to remove the devices accepted.
class ConnectionPrompt final
{
public:
    ConnectionPrompt(PromptControls controls, PromptLinks links);

    // One request per loaded line that contains the entry; arms the slide-in when any matched.
    void verifielistbox(const QString &entry);
    void Timer1Timer();
    void Button1Click();
    void Button2Click();
    // A job has ended: when it was the last of the accepted backups, the prompt completes.
    void jobEnded(const Backup::JobEnd &end);
    // Whatever closes the window.
    void FormClose();
    // Told when the backups offered have all ended, with the device's folder, and what failed (empty
    // when all succeeded).
    using BackupsDone = std::function<void(const QString &volume, const QString &failures)>;
    void setBackupsDone(BackupsDone done) { m_backupsDone = std::move(done); }

    // Whether the prompt slides up at the corner. Wayland lets no program place its windows: there it
    // shows as a small window of its own, and the desktop's notification asks the question too.
    static bool slides();

    // The request offered for a backup line: into the folder of its target's device.
    static Schedule::BackupRequest offeredRequest(const Schedule::ScheduleLine &line);

private:
    struct Offer
    {
        Schedule::BackupRequest request;
        QString volume; // folder of the device whose arrival offered it
    };

    void slideIn();
    void showOffered() const;
    void showWithoutSliding();
    void slideStep(const QRect &area, int height);
    void slideDownAndClose();
    void complete();
    void offerRemoval(const QString &volume, const QString &summary);
    QString ejectFailureText(const Platform::EjectFailure &failure, const QString &volume) const;
    // "Les sauvegardes sont terminées." or how many succeeded and which did not.
    QString summary() const;

    PromptControls m_controls;
    PromptLinks m_links;
    int m_fullHeight = 0;
    QList<Offer> m_offered;
    // The offer accepted by "Oui", while its backups run, and how each ended.
    bool m_running = false;
    QList<Offer> m_accepted;
    QList<Backup::JobEnd> m_ends;
    BackupsDone m_backupsDone;
};

} // namespace Devices
