#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;
class QWidget;

namespace Platform {
class Dialogs;
class VolumeEject;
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
    QTimer *Timer1 = nullptr;        // slide-in, once
    QTimer *Timer2 = nullptr;        // completion poll
    QListWidget *ListBox1 = nullptr; // the requests offered, hidden
};

// What the prompt reads and writes on the main window, and the services it uses.
struct PromptLinks
{
    QListWidget *ListBox3 = nullptr; // the backup queue
    QLineEdit *Edit12 = nullptr;     // idle flag: "true" when no job runs
    QLabel *filesAdded = nullptr;    // third status panel: files added by the job, empty until the first
    QLineEdit *Edit24 = nullptr;     // save progress of the archive in percent
    QCheckBox *supp_peri = nullptr;  // offer the safe removal at the end
    std::function<QStringList()> scheduleLines; // the loaded backup lines, in file order
    Platform::Dialogs *dialogs = nullptr;
    Platform::VolumeEject *eject = nullptr;
    std::function<void()> beep;
};

// Offers the backup lines of an arriving device, queues them on "Oui", waits
// for the backups to end and then offers to remove the device safely.
class ConnectionPrompt final
{
public:
    ConnectionPrompt(PromptControls controls, PromptLinks links);

    // One request per loaded line that contains the entry; arms the slide-in when any matched.
    void verifielistbox(const QString &entry);
    void Timer1Timer();
    void Button1Click();
    void Button2Click();
    void Timer2Timer();
    // Whatever closes the window.
    void FormClose();
    // Told when the backups offered have all ended, with the device's folder.
    void setBackupsDone(std::function<void(const QString &volume)> done) { m_backupsDone = std::move(done); }

    // The request offered for a backup line: source|drive|filter|subfolders.
    static QString OfferedRequest(const QString &scheduleLine);

private:
    void slideIn();
    void slideDownAndClose();
    void offerRemoval();
    bool backupsFinished() const;

    PromptControls m_controls;
    PromptLinks m_links;
    int m_fullHeight = 0;
    QString m_volume; // folder of the last device whose lines were offered
    std::function<void(const QString &volume)> m_backupsDone;
};

} // namespace Devices
