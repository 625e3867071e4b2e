#include "devices/ConnectionPrompt.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include "core/Fields.h"
#include "devices/DriveDesignation.h"
#include "platform/Dialogs.h"
#include "platform/VolumeEject.h"

namespace Devices {

namespace {

const char kQuestion[] = "Voulez-vous démarrer la sauvegarde ?";
const char kRunning[] = "Sauvegarde en cours";

// One step of a slide: the window at its new height, painted, events run.
void slideStep(QWidget *window, const QRect &area, int height)
{
    window->setGeometry(area.x() + area.width() - window->width(), area.y() + area.height() - height,
                        window->width(), height);
    window->repaint();
    QCoreApplication::processEvents();
    QThread::msleep(10);
}

QRect workArea(const QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen->availableGeometry();
}

} // namespace

ConnectionPrompt::ConnectionPrompt(PromptControls controls, PromptLinks links)
    : m_controls(std::move(controls))
    , m_links(std::move(links))
    , m_fullHeight(m_controls.window->height())
{
}

QString ConnectionPrompt::OfferedRequest(const QString &scheduleLine)
{
    const QChar bar = QLatin1Char('|');
    return Core::FieldAt(scheduleLine, bar, 10) + bar + DriveFolder(Core::FieldAt(scheduleLine, bar, 12)) +
           bar + Core::FieldAt(scheduleLine, bar, 11) + bar + Core::FieldAt(scheduleLine, bar, 13);
}

void ConnectionPrompt::verifielistbox(const QString &entry)
{
    bool matched = false;
    for (const QString &line : m_links.scheduleLines()) {
        if (!line.contains(entry))
            continue;
        m_controls.Label3->setText(DriveFolder(Core::FieldAt(line, QLatin1Char('|'), 12)));
        m_controls.ListBox1->addItem(OfferedRequest(line));
        matched = true;
    }
    if (!matched)
        return;
    m_volume = DriveFolder(entry);
    m_controls.Timer1->start();
}

void ConnectionPrompt::Timer1Timer()
{
    m_controls.Timer1->stop();
    slideIn();
}

void ConnectionPrompt::slideIn()
{
    QWidget *window = m_controls.window;
    const QRect area = workArea(window);
    slideStep(window, area, 1);
    window->show();
    window->raise();
    m_links.beep();
    // Each step sets the height from its count, so a slide restarted in the middle
    // of this one cannot leave the window taller than it should be.
    for (int step = 1; step <= m_fullHeight + 1; ++step)
        slideStep(window, area, 1 + step);
}

void ConnectionPrompt::Button1Click()
{
    m_links.Edit24->setText(QStringLiteral("0"));
    m_controls.Label2->setText(QString::fromUtf8(kRunning));
    m_controls.Button1->setEnabled(false);
    m_controls.Button2->setEnabled(false);
    m_controls.ProgressBar1->show();
    m_controls.ProgressBar2->show();
    while (m_controls.ListBox1->count() > 0)
        m_links.ListBox3->addItem(m_controls.ListBox1->takeItem(0));
    m_controls.Timer2->start();
}

void ConnectionPrompt::Button2Click()
{
    m_controls.ListBox1->clear();
    m_links.ListBox3->clear();
    slideDownAndClose();
}

void ConnectionPrompt::slideDownAndClose()
{
    QWidget *window = m_controls.window;
    const QRect area = workArea(window);
    const int start = window->height();
    for (int step = 1; step <= m_fullHeight + 1; ++step)
        slideStep(window, area, qMax(1, start - step));
    window->close();
}

bool ConnectionPrompt::backupsFinished() const
{
    if (m_links.ListBox3->count() != 0 || m_links.Edit12->text() != QLatin1String("true"))
        return false;
    // A job that added files is over only once its archive is written out.
    return m_links.filesAdded->text().isEmpty() || m_links.Edit24->text() == QLatin1String("100");
}

void ConnectionPrompt::Timer2Timer()
{
    if (!backupsFinished())
        return;
    m_controls.Timer2->stop();
    if (m_backupsDone)
        m_backupsDone(m_volume);
    m_controls.Label3->clear();
    Button2Click();
    if (m_links.supp_peri->isChecked())
        offerRemoval();
    m_controls.Label2->setText(QString::fromUtf8(kQuestion));
}

void ConnectionPrompt::offerRemoval()
{
    if (m_volume.isEmpty())
        return;
    const QString title = QStringLiteral("Supprimer le périphérique");
    const QString question =
        QStringLiteral("Les sauvegardes sont terminées.\nRetirer le périphérique « %1 » en toute sécurité ?")
            .arg(m_volume);
    if (m_links.dialogs->askYesNo(m_controls.window, title, question) != Platform::Dialogs::Answer::Yes)
        return;
    const QString error = m_links.eject->eject(m_volume);
    if (!error.isEmpty())
        m_links.dialogs->inform(m_controls.window, title, error);
}

void ConnectionPrompt::FormClose()
{
    m_controls.Button1->setEnabled(true);
    m_controls.Button2->setEnabled(true);
    m_controls.ProgressBar1->hide();
    m_controls.ProgressBar2->hide();
}

} // namespace Devices
