// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include "core/MessageLabels.h"
#include "ui/restore/ConflictQuestion.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimer;
class QTreeView;

namespace Archive {
class ArchiveReader;
}
namespace Platform {
class Dialogs;
}
namespace Restore {
class ArchiveTree;
}

namespace Ui {

class ArchiveTreeModel;
class ControlRegistry;
class RestoreRun;

// What the restore page needs from the rest of the window.
struct RestoreLinks
{
    Platform::Dialogs &dialogs;
    Core::MessageLabels texts;
    // The archive of each backup line, as a path on this computer.
    std::function<QStringList()> lineArchives;
    // The archives' password of the options, empty when there is none.
    std::function<QString()> storedPassword;
};

// Page "Restaurer": choose a line's archive or any archive, browse its folders,
// tick what to get back, and restore it to its original place or into a folder.
// Reading the archive and restoring run on threads of their own.
class RestorePage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RestorePage)

public:
    RestorePage(ControlRegistry &registry, RestoreLinks links, QWidget *parent);
    ~RestorePage() override;

    // Reads the archive's folders; a restore under way keeps its archive.
    void openArchive(const QString &path);
    // The texts built here, in the interface language.
    void showTexts();
    bool busy() const;
    ArchiveTreeModel &model() const { return *m_model; }
    // The question on screen while a restore waits for an answer.
    ConflictQuestion *question() const { return m_question; }

    QLabel *archiveCaption = nullptr;
    QComboBox *archives = nullptr; // the lines' archives and those chosen by hand
    QPushButton *chooseFile = nullptr;
    QLabel *passwordCaption = nullptr;
    QLineEdit *password = nullptr;
    QPushButton *openButton = nullptr;
    QLabel *searchCaption = nullptr;
    QLineEdit *search = nullptr;
    QLabel *contentsCaption = nullptr;
    QLabel *contents = nullptr; // what the archive holds, what is ticked
    QTreeView *tree = nullptr;
    QGroupBox *destinationBox = nullptr;
    QRadioButton *toOriginal = nullptr;
    QRadioButton *toFolder = nullptr;
    QLineEdit *folder = nullptr;
    QPushButton *browse = nullptr;
    QPushButton *start = nullptr;
    QPushButton *stop = nullptr;
    QProgressBar *progress = nullptr;
    QLabel *status = nullptr;
    QLabel *reportCaption = nullptr;
    QListWidget *report = nullptr; // the summary of the last restore, and each failure

signals:
    void restoreFinished();

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Loading;

    void buildControls(ControlRegistry &registry);
    void refreshArchives();
    void chooseArchiveFile();
    void loaded();
    void cancelLoading();
    void tryPassword();
    void runSearch();
    void showContents();
    void startRestore();
    void showProgress(quint64 done, quint64 total);
    void ask(const QString &existing);
    void restoreEnded();
    void setBusy(bool busy);

    RestoreLinks m_links;
    ArchiveTreeModel *m_model = nullptr;
    QTimer *m_searchDelay = nullptr;
    QString m_path;
    QStringList m_chosen; // archives chosen through the file dialog, offered with the lines' archives
    bool m_passwordNeeded = false;
    size_t m_matchCount = 0;
    quint64 m_loadings = 0; // readings started, to know the last one
    std::unique_ptr<Archive::ArchiveReader> m_reader;
    std::unique_ptr<Restore::ArchiveTree> m_tree;
    // Declared after what they read, so they stop first.
    std::unique_ptr<Loading> m_loading;
    std::unique_ptr<RestoreRun> m_run;
    QPointer<ConflictQuestion> m_question;
    QElapsedTimer m_clock;
};

} // namespace Ui
