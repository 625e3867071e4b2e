#include "schedule/ScheduleEditor.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "backup/BackupArchive.h"
#include "platform/Dialogs.h"
#include "schedule/ScheduleFile.h"
#include "schedule/ScheduleList.h"

namespace Schedule {

namespace {

// The line format has no escape for its field terminator.
const char kTerminatorRefused[] =
    "La source, le filtre et la cible d'une sauvegarde ne peuvent pas contenir le caractère « | ».";

QString flag(bool set)
{
    return set ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

ScheduleEditor::ScheduleEditor(EditorControls controls, EditorMessages messages, ScheduleList &lines,
                               Platform::Dialogs &dialogs, EditorHooks hooks)
    : m_controls(std::move(controls))
    , m_messages(std::move(messages))
    , m_lines(lines)
    , m_dialogs(dialogs)
    , m_hooks(std::move(hooks))
{
}

QString ScheduleEditor::CollapseDoubledBackslash(QString path)
{
    return path.replace(QStringLiteral(":\\\\"), QStringLiteral(":\\"));
}

void ScheduleEditor::RefreshEditor()
{
    const QString source = m_controls.Edit13->text();
    const QString target = m_controls.Edit14->text();
    const bool ready = !source.isEmpty() && !target.isEmpty();
    m_controls.Button31->setEnabled(ready);
    m_controls.JvXPBar7->setVisible(ready);
    m_controls.JvXPBar3->setVisible(ready);

    m_controls.Label6->setText(planningSummary());
    m_controls.backupSummary->setText(m_messages.Label43->text() + QLatin1Char(' ') + source +
                                      QLatin1Char('/') + m_controls.Edit15->text() + QLatin1Char(' ') +
                                      m_messages.Label8->text() + QLatin1Char(' ') + target);
}

QString ScheduleEditor::planningSummary() const
{
    const int hour = m_controls.Spinheures->value();
    const int minute = m_controls.SpinMinutes->value();
    const QString minutes = m_messages.Label1->text();
    QString days;
    for (std::size_t day = 0; day < m_controls.days.size(); ++day) {
        if (m_controls.days[day]->isChecked())
            days += QStringLiteral(", ") + m_messages.days[day]->text();
    }
    const QString when = days.isEmpty() ? m_messages.Label33->text() : m_messages.Label34->text();
    QString hours;
    QString rest;
    if (hour == 0) {
        rest = QString::number(minute) + QLatin1Char(' ') + minutes + QLatin1Char(' ');
    } else {
        hours = QString::number(hour) + QLatin1Char(' ') + m_messages.Label2->text() + QLatin1Char(' ');
        if (minute != 0)
            rest = m_messages.Label32->text() + QLatin1Char(' ') + QString::number(minute) +
                   QLatin1Char(' ') + minutes;
    }
    return m_messages.Label42->text() + QLatin1Char(' ') + when + QLatin1Char(' ') + hours + rest + days;
}

void ScheduleEditor::SaveEditedLine()
{
    const QString source = m_controls.Edit13->text();
    const QString target = m_controls.Edit14->text();
    // One message for the three refusals: same folder, no target, no source.
    if (target == source || target.isEmpty() || source.isEmpty()) {
        inform(m_messages.Label44->text());
        return;
    }

    ScheduleLine line;
    line.minute = QString::number(m_controls.SpinMinutes->value());
    line.hour = QString::number(m_controls.Spinheures->value());
    for (std::size_t day = 0; day < line.days.size(); ++day)
        line.days[day] = flag(m_controls.days[day]->isChecked());
    line.source = CollapseDoubledBackslash(source);
    line.filter = m_controls.Edit15->text();
    line.target = CollapseDoubledBackslash(target);
    line.subfolders = flag(m_controls.CheckBox10->isChecked());
    for (const QString *field : {&line.source, &line.filter, &line.target}) {
        if (field->contains(QLatin1Char('|'))) {
            inform(QString::fromUtf8(kTerminatorRefused));
            return;
        }
    }

    AppendScheduleLine(m_lines.filePath(), line);
    m_hooks.showList();
    m_lines.RefreshSchedule();
    m_hooks.syncToolbar();
    m_lines.focusLastRow();
}

void ScheduleEditor::ShowArchiveName()
{
    inform(Backup::ZipArchiveName(m_controls.Edit13->text()));
}

void ScheduleEditor::inform(const QString &text) const
{
    m_dialogs.inform(m_controls.Edit13->window(), QCoreApplication::applicationName(), text);
}

} // namespace Schedule
