#pragma once

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QTreeWidget;

namespace Ui {

class ControlRegistry;

// Page TabSheet1 "Evénements": the backup history, the job under way (the
// CurrentJob fields and the idle flag) and the hidden backup queue.
class HistoryPage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HistoryPage)

public:
    HistoryPage(ControlRegistry &registry, QWidget *parent);

    QTreeWidget *ListView1 = nullptr;
    QGroupBox *GroupBox4 = nullptr;
    QLineEdit *Edit3 = nullptr;  // source
    QLineEdit *Edit4 = nullptr;  // target
    QLineEdit *Edit2 = nullptr;  // filter
    QCheckBox *CheckBox1 = nullptr; // subfolders
    QLineEdit *Edit12 = nullptr; // idle flag: "true" when no job runs
    QListWidget *ListBox3 = nullptr; // the backup queue
    QLineEdit *Edit24 = nullptr; // archive save progress in percent
};

} // namespace Ui
