#pragma once

#include <functional>

class QCheckBox;
class QLineEdit;
class QListWidget;

namespace Schedule {

// The backup queue and the CurrentJob fields the runner fills.
struct QueueControls
{
    QListWidget *ListBox3 = nullptr; // requests "source|target|filter|subfolders", first in first out
    QLineEdit *Edit3 = nullptr;      // source
    QLineEdit *Edit4 = nullptr;      // target
    QLineEdit *Edit2 = nullptr;      // filter
    QCheckBox *CheckBox1 = nullptr;  // subfolders
};

// Serves the backup queue: at each tick with no job under way, the first
// request becomes the CurrentJob and is started. A request leaves the queue
// before it starts and is never retried by the runner.
class QueueRunner final
{
public:
    QueueRunner(QueueControls controls, std::function<bool()> jobIdle, std::function<void()> StartJob);

    void Timer3Timer();

private:
    QueueControls m_controls;
    std::function<bool()> m_jobIdle;
    std::function<void()> m_startJob;
    // Held for the whole start, so a tick that arrives while a refusal is on
    // screen or the checks wait does not start a second job.
    bool m_busy = false;
};

} // namespace Schedule
