// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/restore/ConflictQuestion.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/restore/RestoreMessages.h"

namespace Ui {

// Builds the question with the existing file's path set into the text. Below it go the "same for
// all" tick box and three action buttons. Each button stores its Conflict in m_answer before it
// accepts the dialog, so done() always finds the chosen answer already recorded.
ConflictQuestion::ConflictQuestion(const QString &existing, const Core::MessageLabels &texts, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("restoreConflict"));
    setWindowTitle(texts.text(RestoreMessages::ConflictTitle));
    // Window-modal: only the parent window is blocked while the question waits; ask() opens it
    // without blocking.
    setWindowModality(Qt::WindowModal);
    auto *layout = new QVBoxLayout(this);
    auto *question = new QLabel(texts.text(RestoreMessages::ConflictText).arg(existing), this);
    question->setWordWrap(true);
    question->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(question);
    sameForAll = new QCheckBox(texts.text(RestoreMessages::SameForAll), this);
    sameForAll->setObjectName(QStringLiteral("restoreSameForAll"));
    layout->addWidget(sameForAll);
    auto *buttons = new QDialogButtonBox(this);
    // The lambda captures buttons and texts by reference, which holds only while the constructor
    // runs. The click handlers it connects capture only this and the conflict value.
    const auto add = [&](const Core::Message &caption, const char *name, Restore::Conflict conflict) {
        QPushButton *button = buttons->addButton(texts.text(caption), QDialogButtonBox::ActionRole);
        button->setObjectName(QString::fromLatin1(name));
        connect(button, &QPushButton::clicked, this, [this, conflict] {
            m_answer = conflict;
            accept();
        });
        return button;
    };
    keepBoth = add(RestoreMessages::KeepBoth, "restoreKeepBoth", Restore::Conflict::KeepBoth);
    replace = add(RestoreMessages::Replace, "restoreReplace", Restore::Conflict::Replace);
    skip = add(RestoreMessages::Skip, "restoreSkip", Restore::Conflict::Skip);
    // Enter keeps both: the answer that loses nothing and still restores.
    keepBoth->setDefault(true);
    layout->addWidget(buttons);
}

// Every way of closing passes through here. An accepted close reports the clicked answer. Escape
// or the close button report Skip with forAll false, so a ticked box never carries a skip to the
// files that follow.
void ConflictQuestion::done(int result)
{
    // Escape or the window's close button: skip, for this file only.
    const bool forAll = result == Accepted && sameForAll->isChecked();
    // Emitted before QDialog::done, while the dialog still exists.
    emit answered(result == Accepted ? m_answer : Restore::Conflict::Skip, forAll);
    QDialog::done(result);
}

} // namespace Ui
