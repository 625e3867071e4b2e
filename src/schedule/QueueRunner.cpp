#include "schedule/QueueRunner.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QThread>

#include "core/Fields.h"

namespace Schedule {

QueueRunner::QueueRunner(QueueControls controls, std::function<bool()> jobIdle,
                         std::function<void()> StartJob)
    : m_controls(controls)
    , m_jobIdle(std::move(jobIdle))
    , m_startJob(std::move(StartJob))
{
}

void QueueRunner::Timer3Timer()
{
    if (m_busy || !m_jobIdle())
        return;
    if (m_controls.ListBox3->count() == 0)
        return;
    const QString request = m_controls.ListBox3->item(0)->text() + QLatin1Char('|');
    const QChar separator = QLatin1Char('|');
    m_controls.Edit3->setText(Core::FieldAt(request, separator, 1));
    m_controls.Edit2->setText(Core::FieldAt(request, separator, 3));
    m_controls.Edit4->setText(Core::FieldAt(request, separator, 2));
    m_controls.CheckBox1->setChecked(Core::FieldAt(request, separator, 4) != QLatin1String("0"));
    delete m_controls.ListBox3->takeItem(0);
    QThread::msleep(20);
    m_busy = true;
    const auto done = qScopeGuard([this] { m_busy = false; });
    m_startJob();
}

} // namespace Schedule
