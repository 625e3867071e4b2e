// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include "core/MessageLabels.h"
#include "restore/Restorer.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace Ui {

// "« lettre.doc » existe déjà": keep both, replace or skip, and whether the
// same goes for the files that follow. Closed without an answer, it skips:
// nothing at the destination is lost.
class ConflictQuestion final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConflictQuestion)

public:
    ConflictQuestion(const QString &existing, const Core::MessageLabels &texts, QWidget *parent);

    QPushButton *keepBoth = nullptr;
    QPushButton *replace = nullptr;
    QPushButton *skip = nullptr;
    QCheckBox *sameForAll = nullptr;

signals:
    void answered(Restore::Conflict conflict, bool forAll);

protected:
    void done(int result) override;

private:
    Restore::Conflict m_answer = Restore::Conflict::Skip;
};

} // namespace Ui
