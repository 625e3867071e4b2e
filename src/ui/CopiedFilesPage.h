// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QList>
#include <QWidget>

class QToolButton;
class QTreeView;

namespace Core {
class MessageLabels;
}
namespace Journal {
class RowsModel;
}

namespace Ui {

class ControlRegistry;

// Page TabSheet8 "Fichiers": the files of the current or last backup.
class CopiedFilesPage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CopiedFilesPage)

public:
    CopiedFilesPage(ControlRegistry &registry, QWidget *parent);

    QTreeView *ListView3 = nullptr;

    // The copied files the job lists.
    QTreeView *copiedFiles() const { return ListView3; }
    Journal::RowsModel &rows() const;
    // The marks' texts and the columns' captions in the interface language.
    void showTexts(const Core::MessageLabels &texts);

    // The list's image list: 6 refused or failed, 7 added.
    static QList<QIcon> smallImages();

private:
    QToolButton *SpeedButton13 = nullptr; // "Vider la liste"
};

} // namespace Ui
