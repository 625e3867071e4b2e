#pragma once

#include <functional>

#include <QString>
#include <QStringList>

#include "platform/VolumeMonitor.h"

class QComboBox;
class QLineEdit;

namespace Devices {

// The controls the device list drives.
struct DeviceControls
{
    QComboBox *ComboBox_1 = nullptr; // the device list; its edit text is the chosen target
    QLineEdit *Edit14 = nullptr;     // target of the line being edited, hidden
};

struct DeviceHooks
{
    std::function<void()> saveSettings;
    std::function<void(const QString &entry)> verifielistbox; // offers the lines naming the entry
    std::function<void()> beep;
    // False while the editor holds a line loaded from the list: an arrival
    // then leaves its target alone. Unset: always true.
    std::function<bool()> targetFree;
};

// The device list of the editor: every volume seen arrives here, becomes the
// target of a line being composed and is offered to the connection prompt.
class DeviceList final
{
public:
    DeviceList(DeviceControls controls, DeviceHooks hooks);

    // A volume arrival. Optical media and network volumes are ignored.
    void OnDeviceChange(const Platform::VolumeArrival &arrival);
    // The user chose an entry or typed a target.
    void ComboBox_1Change();

    // designation " - " label " - " serial, or designation " - " when the volume could not be read.
    static QString DeviceEntry(const Platform::VolumeArrival &arrival);
    // Sorted without case in the user's locale, one text of each group that compares equal.
    static QStringList DeleteDoublets(const QStringList &texts);

private:
    DeviceControls m_controls;
    DeviceHooks m_hooks;
};

} // namespace Devices
