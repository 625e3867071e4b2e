// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "devices/DeviceList.h"

#include <algorithm>

#include <QAbstractButton>
#include <QCollator>
#include <QComboBox>
#include <QLineEdit>
#include <QSet>

#include "devices/DeviceMessages.h"
#include "platform/DriveDesignation.h"

namespace Devices {

// Edit14 is the context object of every connection below, so none of them outlives it.
DeviceList::DeviceList(DeviceControls controls, DeviceHooks hooks)
    : m_controls(std::move(controls))
    , m_hooks(std::move(hooks))
{
    QComboBox *list = m_controls.ComboBox_1;
    // The program adds the entries itself: a typed target stays an edit text.
    list->setInsertPolicy(QComboBox::NoInsert);
    // Only the user's own changes: programmatic ones set Edit14 themselves.
    QObject::connect(list, &QComboBox::activated, m_controls.Edit14, [this] { ComboBox_1Change(); });
    // textEdited fires only on typing, not on setText, so the program's own edits do not come back
    // here.
    QObject::connect(list->lineEdit(), &QLineEdit::textEdited, m_controls.Edit14,
                     [this] { ComboBox_1Change(); });
    // Whoever sets the edit text (a choice, an arrival, a line loaded from the list), it reads unescaped.
    QObject::connect(list->lineEdit(), &QLineEdit::textChanged, m_controls.Edit14, [this] {
        showReadable();
        enableForget();
    });
    if (m_controls.forgetButton) {
        QObject::connect(m_controls.forgetButton, &QAbstractButton::clicked, m_controls.Edit14,
                         [this] { forgetDevice(); });
        enableForget();
    }
}

void DeviceList::OnDeviceChange(const Platform::VolumeArrival &arrival)
{
    // Only arrivals whose flags are all zero are handled.
    if (arrival.flags != 0)
        return;
    const QString entry = DeviceEntry(arrival);
    // Without the targetFree hook the new device always becomes the target; with it, Edit14
    // changes only when the hook agrees.
    const bool targetFree = !m_hooks.targetFree || m_hooks.targetFree();
    if (targetFree)
        m_controls.Edit14->setText(entry);

    QComboBox *list = m_controls.ComboBox_1;
    // Read before the list is cleared, because clearing loses the current choice.
    const QString shown = chosenTarget();
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->itemText(i));
    items.append(entry);
    list->clear();
    // The list is rebuilt sorted and without duplicates, so a device seen again gets no second
    // entry.
    list->addItems(DeleteDoublets(items));
    // Example: when the target is not free, the box keeps showing its previous choice and the new
    // device is only added to the list.
    const QString chosen = targetFree ? entry : shown;
    list->setCurrentIndex(indexOf(chosen));
    showPresence();

    m_hooks.saveSettings();
    // When the choice is not an item, such as a typed target, setCurrentIndex(-1) cleared the edit
    // text; this puts it back.
    list->setEditText(chosen);
    // The prompt gets the raw entry, which it looks for inside the text of each loaded line.
    m_hooks.verifielistbox(entry);
    m_hooks.beep();
}

void DeviceList::ComboBox_1Change()
{
    m_controls.Edit14->setText(chosenTarget());
}

void DeviceList::showPresence()
{
    QSet<QString> plugged;
    if (m_hooks.mounted) {
        for (const Platform::VolumeArrival &volume : m_hooks.mounted()) {
            if (volume.flags == 0)
                plugged.insert(DeviceEntry(volume));
        }
    }
    QComboBox *list = m_controls.ComboBox_1;
    for (int i = 0; i < list->count(); ++i) {
        const QString entry = list->itemText(i);
        if (!Platform::isDeviceEntry(entry))
            continue; // the placeholder, or a target typed long ago
        const bool present = plugged.contains(entry);
        list->setItemData(i, present, PluggedRole);
        list->setItemIcon(i, present ? m_controls.plugged : m_controls.remembered);
        // Said by the tooltip to the eye, and by the description to a screen reader.
        const QString mark = m_controls.messages.text(present ? Messages::Plugged : Messages::Remembered);
        list->setItemData(i, mark, Qt::ToolTipRole);
        list->setItemData(i, mark, Qt::AccessibleDescriptionRole);
    }
}

void DeviceList::dropStoredPlaceholder()
{
    // The text earlier versions stored, byte for byte; the box's placeholder is no item any more.
    const QString stored = QString::fromUtf8("Choisir votre clé USB, disque USB ect....");
    QComboBox *list = m_controls.ComboBox_1;
    const int index = list->findText(stored, Qt::MatchExactly);
    if (index < 0)
        return;
    const bool shown = list->currentIndex() == index;
    list->removeItem(index);
    // The edit text is cleared only when the removed item was the one shown.
    if (shown) {
        list->setCurrentIndex(-1);
        list->setEditText(QString());
    }
}

void DeviceList::forgetDevice()
{
    const QString entry = chosenTarget();
    const int index = indexOf(entry);
    // Only a device entry that is an item of the list can be forgotten; a typed target cannot.
    if (index < 0 || !Platform::isDeviceEntry(entry))
        return;
    QComboBox *list = m_controls.ComboBox_1;
    list->removeItem(index);
    list->setCurrentIndex(-1);
    list->setEditText(QString());
    // Edit14 is cleared only when it held the forgotten entry; any other target stays.
    if (m_controls.Edit14->text() == entry)
        m_controls.Edit14->clear();
    m_hooks.saveSettings();
}

QString DeviceList::chosenTarget() const
{
    return entryOf(m_controls.ComboBox_1->currentText());
}

// A shown text matches an item either raw or in its readable form; with no match the text is
// returned as it is, so a typed target passes through.
QString DeviceList::entryOf(const QString &shown) const
{
    const QComboBox *list = m_controls.ComboBox_1;
    for (int i = 0; i < list->count(); ++i) {
        const QString entry = list->itemText(i);
        if (entry == shown || Platform::readableTarget(entry) == shown)
            return entry;
    }
    return shown;
}

int DeviceList::indexOf(const QString &entry) const
{
    // Exact and case-sensitive, unlike DeleteDoublets, which merges entries that differ only in
    // case.
    return m_controls.ComboBox_1->findText(entry, Qt::MatchFixedString | Qt::MatchCaseSensitive);
}

void DeviceList::showReadable()
{
    QLineEdit *edit = m_controls.ComboBox_1->lineEdit();
    const QString readable = Platform::readableTarget(edit->text());
    // m_rewriting keeps the setText below from re-entering here through textChanged; a text that
    // is already readable is left alone.
    if (m_rewriting || readable == edit->text())
        return;
    m_rewriting = true;
    edit->setText(readable);
    m_rewriting = false;
}

void DeviceList::enableForget()
{
    if (!m_controls.forgetButton)
        return;
    const QString entry = chosenTarget();
    m_controls.forgetButton->setEnabled(Platform::isDeviceEntry(entry) && indexOf(entry) >= 0);
}

QString DeviceList::DeviceEntry(const Platform::VolumeArrival &arrival)
{
    QString entry = arrival.designation + QStringLiteral(" - ");
    // Example: designation D, label L and serial 42 give "D - L - 42"; without information the
    // entry is only "D - ".
    if (arrival.hasInformation)
        entry += arrival.label + QStringLiteral(" - ") + QString::number(arrival.serial);
    return entry;
}

QStringList DeviceList::DeleteDoublets(const QStringList &texts)
{
    // Sorting and merging share one case-insensitive collation. The stable sort and std::unique
    // keep the first of equal texts in input order, so an entry already listed wins over a new
    // one.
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
