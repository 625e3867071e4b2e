#include "devices/DeviceList.h"

#include <algorithm>

#include <QCollator>
#include <QComboBox>
#include <QLineEdit>

namespace Devices {

DeviceList::DeviceList(DeviceControls controls, DeviceHooks hooks)
    : m_controls(std::move(controls))
    , m_hooks(std::move(hooks))
{
    // The program adds the entries itself: a typed target stays an edit text.
    m_controls.ComboBox_1->setInsertPolicy(QComboBox::NoInsert);
    // Only the user's own changes: programmatic ones set Edit14 themselves.
    QObject::connect(m_controls.ComboBox_1, &QComboBox::activated, m_controls.Edit14,
                     [this] { ComboBox_1Change(); });
    QObject::connect(m_controls.ComboBox_1->lineEdit(), &QLineEdit::textEdited, m_controls.Edit14,
                     [this] { ComboBox_1Change(); });
}

void DeviceList::OnDeviceChange(const Platform::VolumeArrival &arrival)
{
    if (arrival.flags != 0)
        return;
    const QString entry = DeviceEntry(arrival);
    const bool targetFree = !m_hooks.targetFree || m_hooks.targetFree();
    if (targetFree)
        m_controls.Edit14->setText(entry);

    QComboBox *list = m_controls.ComboBox_1;
    const QString shown = list->currentText();
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->itemText(i));
    items.append(entry);
    list->clear();
    list->addItems(DeleteDoublets(items));
    list->setCurrentIndex(
        list->findText(targetFree ? entry : shown, Qt::MatchFixedString | Qt::MatchCaseSensitive));

    m_hooks.saveSettings();
    list->setEditText(targetFree ? entry : shown);
    m_hooks.verifielistbox(entry);
    m_hooks.beep();
}

void DeviceList::ComboBox_1Change()
{
    m_controls.Edit14->setText(m_controls.ComboBox_1->currentText());
}

QString DeviceList::DeviceEntry(const Platform::VolumeArrival &arrival)
{
    QString entry = arrival.designation + QStringLiteral(" - ");
    if (arrival.hasInformation)
        entry += arrival.label + QStringLiteral(" - ") + QString::number(arrival.serial);
    return entry;
}

QStringList DeviceList::DeleteDoublets(const QStringList &texts)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QStringList sorted = texts;
    std::stable_sort(sorted.begin(), sorted.end(), collator);
    const auto end =
        std::unique(sorted.begin(), sorted.end(),
                    [&collator](const QString &a, const QString &b) { return collator.compare(a, b) == 0; });
    sorted.erase(end, sorted.end());
    return sorted;
}

} // namespace Devices
