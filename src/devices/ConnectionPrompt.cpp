// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "devices/ConnectionPrompt.h"

#include <algorithm>
#include <utility>

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "backup/ShownFailure.h"
#include "devices/DeviceMessages.h"
#include "platform/DesktopNotifier.h"
#include "platform/Dialogs.h"
#include "platform/DriveDesignation.h"
#include "platform/Pause.h"
#include "platform/VolumeEject.h"

namespace Devices {

namespace {

// Each slide step pauses 10 ms, and the slide-in takes one step per pixel, so a 200-pixel window
// slides in for about two seconds.
constexpr std::chrono::milliseconds kSlideStep{10};
// About this many steps at any height: with a full and current height of 200, the stride is 13 and
// the heights go from 187 down to 5, which is fifteen steps.
constexpr int kSlideDownSteps = 15;

// The available area of the window's screen, or of the primary screen when the window has none;
// the prompt sits at its bottom-right corner.
QRect workArea(const QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen->availableGeometry();
}

} // namespace

// The designed height is taken once, before any slide shrinks the window; each later slide
// measures against it.
ConnectionPrompt::ConnectionPrompt(PromptControls controls, PromptLinks links)
    : m_controls(std::move(controls))
    , m_links(std::move(links))
    , m_fullHeight(m_controls.window->height())
{
}

Schedule::BackupRequest ConnectionPrompt::offeredRequest(const Schedule::ScheduleLine &line)
{
    return Schedule::BackupRequest::ofLine(line, Platform::driveFolder(line.target));
}

// Every loaded line whose text contains the entry is offered, so one device can offer several
// lines, and Label3 keeps the last one's target. Offers add to those still pending.
void ConnectionPrompt::verifielistbox(const QString &entry)
{
    bool matched = false;
    for (const Schedule::LoadedLine &loaded : m_links.scheduleLines()) {
        if (!loaded.text.contains(entry))
            continue;
        const Schedule::BackupRequest request = offeredRequest(loaded.line);
        m_controls.Label3->setText(request.target);
        m_offered.append({request, Platform::driveFolder(entry)});
        matched = true;
    }
    showOffered();
    if (matched)
        m_controls.Timer1->start();
}

bool ConnectionPrompt::slides()
{
    // Decided by the name of the Qt platform plugin: any name beginning with "wayland" means no
    // sliding.
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void ConnectionPrompt::Timer1Timer()
{
    m_controls.Timer1->stop();
    if (slides())
        slideIn();
    else
        showWithoutSliding();
}

void ConnectionPrompt::showWithoutSliding()
{
    QWidget *window = m_controls.window;
    window->resize(window->width(), m_fullHeight);
    window->show();
    window->raise();
    m_links.beep();
    // The notification asks only when a notifier exists and the question is still open; Button1 is
    // disabled while backups run.
    if (!m_links.notifier || !m_controls.Button1->isEnabled())
        return;
    // Answered in the window first, or by a later offer: the notification's answer no longer counts.
    const qsizetype offered = m_offered.size();
    const Core::MessageLabels &texts = m_links.messages;
    m_links.notifier->ask(texts.text(Messages::PromptTitle), texts.text(Messages::PromptQuestion),
                          texts.text(Messages::PromptYes), texts.text(Messages::PromptNo),
                          [this, offered](bool yes) {
                              // Example: two offers are pending when the question is asked. A
                              // third arrival, or "Oui" in the window emptying the list, changes
                              // the count, and the answer is dropped.
                              if (!m_controls.window->isVisible() || !m_controls.Button1->isEnabled() ||
                                  m_offered.size() != offered)
                                  return;
                              if (yes)
                                  m_controls.Button1->click();
                              else
                                  m_controls.Button2->click();
                          });
}

// One step of a slide: the window at its new height, painted, then a pause
// during which events run.
void ConnectionPrompt::slideStep(const QRect &area, int height)
{
    QWidget *window = m_controls.window;
    // The right and bottom edges stay on those of the work area; only the top moves as the height
    // changes.
    window->setGeometry(area.x() + area.width() - window->width(), area.y() + area.height() - height,
                        window->width(), height);
    window->repaint();
    m_links.pause->wait(kSlideStep);
}

void ConnectionPrompt::slideIn()
{
    QWidget *window = m_controls.window;
    const QRect area = workArea(window);
    // A first step at height 1 places the window at the corner before it is shown, so it does not
    // appear at its old place first.
    slideStep(area, 1);
    // Events ran during the pause: the end of the backups may have withdrawn the offer meanwhile,
    // and an empty prompt must not stay on screen.
    if (m_offered.isEmpty() && !m_running)
        return;
    window->show();
    window->raise();
    m_links.beep();
    // Each step sets the height from its count, so a slide restarted in the middle
    // of this one cannot leave the window taller than it should be. A window closed
    // meanwhile stays closed.
    for (int step = 1; step <= m_fullHeight + 1 && window->isVisible(); ++step)
        slideStep(area, 1 + step);
}

void ConnectionPrompt::showOffered() const
{
    if (!m_controls.mirror)
        return;
    QStringList requests;
    for (const Offer &offer : m_offered)
        requests.append(offer.request.toText());
    m_controls.mirror(requests);
}

void ConnectionPrompt::Button1Click()
{
    m_controls.Label2->setText(m_links.messages.text(Messages::PromptRunning));
    m_controls.Button1->setEnabled(false);
    m_controls.Button2->setEnabled(false);
    for (QProgressBar *bar : {m_controls.ProgressBar1, m_controls.ProgressBar2}) {
        bar->reset();
        bar->show();
    }
    if (m_controls.progressText) {
        m_controls.progressText->clear();
        m_controls.progressText->show();
    }
    // The devices to remove at the end are those of this offer, whatever arrives meanwhile.
    m_running = true;
    // Offers made during the run start a new pending list, and the ends of an earlier run are
    // forgotten.
    m_accepted = std::exchange(m_offered, {});
    m_ends.clear();
    showOffered();
    for (const Offer &offer : m_accepted)
        m_links.queue->append(offer.request);
}

void ConnectionPrompt::Button2Click()
{
    m_offered.clear();
    showOffered();
    // The whole queue is emptied, not only the requests this prompt offered.
    m_links.queue->clear();
    slideDownAndClose();
}

void ConnectionPrompt::slideDownAndClose()
{
    QWidget *window = m_controls.window;
    if (!slides()) {
        window->close();
        return;
    }
    const QRect area = workArea(window);
    // Quicker than the slide-in: whatever comes after (the end told, the removal offered) waits for it.
    const int stride = qMax(1, m_fullHeight / kSlideDownSteps);
    // Starts one stride below the current height, so a window left short by an interrupted
    // slide-in goes down from where it is.
    for (int height = window->height() - stride; height > 1; height -= stride)
        slideStep(area, height);
    window->close();
}

void ConnectionPrompt::jobEnded(const Backup::JobEnd &end)
{
    if (!m_running)
        return;
    // The end of a request not accepted here is not recorded, but it can still complete the prompt
    // when it leaves the queue empty.
    const bool accepted = std::any_of(m_accepted.cbegin(), m_accepted.cend(),
                                      [&end](const Offer &offer) { return offer.request == end.request; });
    if (accepted) {
        // A retried request counts by its last run.
        m_ends.removeIf([&end](const Backup::JobEnd &earlier) { return earlier.request == end.request; });
        // Example: a request that failed and then succeeded on a retry is recorded once, as Done.
        m_ends.append(end);
    }
    // An end with requests still queued, or with another job still running, waits for a later end.
    if (m_links.queue->isEmpty() && m_links.jobIdle())
        complete();
}

QString ConnectionPrompt::summary() const
{
    const auto succeeded = std::count_if(m_ends.cbegin(), m_ends.cend(), [](const Backup::JobEnd &end) {
        return end.outcome == Backup::JobOutcome::Done;
    });
    // Example: three ends with two Done give the count text with 2 and 3, plus one failure line.
    // With no ends, 0 equals 0 and the all-done text is given.
    if (succeeded == m_ends.size())
        return m_links.messages.text(Messages::AllDone);
    QString text = m_links.messages.text(Messages::DoneCount).arg(succeeded).arg(m_ends.size());
    for (const Backup::JobEnd &end : m_ends) {
        if (end.outcome != Backup::JobOutcome::Done)
            text += QLatin1Char('\n') +
                    m_links.messages.text(Messages::Failed)
                        .arg(end.request.source, Backup::shownFailure(end.message, m_links.messages));
    }
    return text;
}

void ConnectionPrompt::complete()
{
    m_running = false;
    // Cleared first, together with m_running, so an end arriving while the dialogs below wait is
    // ignored.
    const QList<Offer> accepted = std::exchange(m_accepted, {});
    const QString done = summary();
    const bool allSucceeded = std::all_of(m_ends.cbegin(), m_ends.cend(), [](const Backup::JobEnd &end) {
        return end.outcome == Backup::JobOutcome::Done;
    });
    m_ends.clear();
    QStringList volumes;
    // Each device folder appears once, in order of acceptance; offers without a folder are
    // skipped.
    for (const Offer &offer : accepted) {
        if (!offer.volume.isEmpty() && !volumes.contains(offer.volume))
            volumes.append(offer.volume);
    }
    m_controls.Label3->clear();
    // The end is told as soon as the last backup is over, before the window slides away.
    if (m_backupsDone) {
        for (const QString &volume : volumes)
            m_backupsDone(volume, allSucceeded ? QString() : done);
    }
    // Also drops the offers made during the run, empties the queue and slides the window away
    // before any dialog opens.
    Button2Click();
    // When removal is offered, the summary goes into each removal dialog; otherwise a dialog opens
    // only when something failed.
    if (m_links.options().offerRemoval) {
        for (const QString &volume : volumes)
            offerRemoval(volume, done);
    } else if (!allSucceeded) {
        m_links.dialogs->inform(m_controls.window, QStringLiteral("Kestrivane"), done);
    }
    m_controls.Label2->setText(m_links.messages.text(Messages::PromptQuestion));
}

void ConnectionPrompt::offerRemoval(const QString &volume, const QString &summary)
{
    const QString title = m_links.messages.text(Messages::EjectTitle);
    // Pulled out before the end: nothing to remove, but the end of the backups is still told.
    if (!m_links.eject->mounted(volume)) {
        m_links.dialogs->inform(m_controls.window, title,
                                summary + QLatin1Char('\n') +
                                    m_links.messages.text(Messages::EjectGone).arg(volume));
        return;
    }
    const QString question =
        summary + QLatin1Char('\n') + m_links.messages.text(Messages::EjectQuestion).arg(volume);
    // Any answer but Yes leaves the device mounted and shows nothing more.
    if (m_links.dialogs->askYesNo(m_controls.window, title, question) != Platform::Dialogs::Answer::Yes)
        return;
    if (const std::optional<Platform::EjectFailure> failure = m_links.eject->eject(volume))
        m_links.dialogs->inform(m_controls.window, title, ejectFailureText(*failure, volume));
}

QString ConnectionPrompt::ejectFailureText(const Platform::EjectFailure &failure, const QString &volume) const
{
    using Reason = Platform::EjectFailure::Reason;
    // The unmount and power-off failures add the system's detail on a line of its own.
    switch (failure.reason) {
    case Reason::NotMounted:
        return m_links.messages.text(Messages::EjectNotMounted).arg(volume);
    case Reason::NotRemovable:
        return m_links.messages.text(Messages::EjectNotRemovable).arg(volume);
    case Reason::NotUnmounted:
        return m_links.messages.text(Messages::EjectNotUnmounted).arg(volume) + QLatin1Char('\n') +
               failure.detail;
    case Reason::NotPoweredOff:
        return m_links.messages.text(Messages::EjectNotPoweredOff).arg(volume) + QLatin1Char('\n') +
               failure.detail;
    }
    return failure.detail;
}

void ConnectionPrompt::FormClose()
{
    // Undoes the setup made by Button1Click, whatever closed the window; the question in Label2 is
    // restored in complete, not here.
    m_controls.Button1->setEnabled(true);
    m_controls.Button2->setEnabled(true);
    m_controls.ProgressBar1->hide();
    m_controls.ProgressBar2->hide();
    if (m_controls.progressText)
        m_controls.progressText->hide();
}

} // namespace Devices
