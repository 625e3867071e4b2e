// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/MessageLabels.h"
#include "platform/VolumeMonitor.h"

class QAbstractButton;
class QComboBox;
class QLineEdit;

namespace Devices {

// The controls the device list drives.
struct DeviceControls
{
    QComboBox *ComboBox_1 = nullptr;         // the device list; its edit text is the chosen target
    QLineEdit *Edit14 = nullptr;             // target of the line being edited, hidden
    QAbstractButton *forgetButton = nullptr; // forgets the device shown; may be missing
    QIcon plugged;                           // marks a device plugged in now
    QIcon remembered;                        // marks a device seen before, not plugged in
    Core::MessageLabels messages;            // the marks' tooltips
};

struct DeviceHooks
{
    std::function<void()> saveSettings;
    std::function<void(const QString &entry)> verifielistbox; // offers the lines naming the entry
    std::function<void()> beep;
    // False while the editor holds a line loaded from the list: an arrival
    // then leaves its target alone. Unset: always true.
    std::function<bool()> targetFree;
    // The storage volumes mounted now. Unset: none.
    std::function<QList<Platform::VolumeArrival>()> mounted;
};

// The device list of the editor: every volume seen arrives here, becomes the
// target of a line being composed and is offered to the connection prompt.
// The items keep the entries as stored; a person reads them unescaped.
class DeviceList final
{
public:
    // Item data: true for a device plugged in now.
    static constexpr int PluggedRole = Qt::UserRole + 1;

    DeviceList(DeviceControls controls, DeviceHooks hooks);

    // A volume arrival. Optical media and network volumes are ignored.
    void OnDeviceChange(const Platform::VolumeArrival &arrival);
    // The user chose an entry or typed a target.
    void ComboBox_1Change();
    // Marks each entry as plugged in now or only remembered.
    void showPresence();
    // Takes the entry shown out of the list and saves the settings; it comes
    // back when the device is plugged in again. A target naming it is emptied.
    void forgetDevice();
    // The target the list shows, as stored: an entry read unescaped is its stored form. Empty
    // while the box shows its placeholder, which is no item.
    QString chosenTarget() const;
    // Settings of earlier versions kept the placeholder as an item of the box: it goes, and the
    // box shows nothing chosen.
    void dropStoredPlaceholder();

    // designation " - " label " - " serial, or designation " - " when the volume could not be read.
    static QString DeviceEntry(const Platform::VolumeArrival &arrival);
    // Sorted without case in the user's locale, one text of each group that compares equal.
    static QStringList DeleteDoublets(const QStringList &texts);

private:
    // The stored entry of a text as shown, or the text itself.
    QString entryOf(const QString &shown) const;
    int indexOf(const QString &entry) const;
    // The edit text as a person reads it.
    void showReadable();
    void enableForget();

    DeviceControls m_controls;
    DeviceHooks m_hooks;
    bool m_rewriting = false;
};

} // namespace Devices
