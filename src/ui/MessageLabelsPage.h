// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <initializer_list>
#include <span>

#include <QHash>
#include <QWidget>

#include "backup/JobControls.h"
#include "core/MessageLabels.h"
#include "schedule/ScheduleEditor.h"

class QLabel;
class QLineEdit;

namespace Ui {

class ControlRegistry;

// Page TabSheet7 "Additional Strings", never shown: labels whose captions are
// pieces of messages. Operations read a caption when they build a message, so
// the language file translates messages as it translates any caption.
class MessageLabelsPage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MessageLabelsPage)

public:
    MessageLabelsPage(ControlRegistry &registry, QWidget *parent);

    // One label for each message, captioned with its French text.
    void addMessages(ControlRegistry &registry, std::span<const Core::Message> messages);
    void addMessages(ControlRegistry &registry, std::initializer_list<std::span<const Core::Message>> lists);
    // The caption of the message label of that name; empty when there is none.
    QString caption(const QString &name) const;
    // The words the editor tells a planning in.
    Schedule::EditorWords editorWords() const
    {
        return {Label32, Label33, Label34, dayLabels, Label42, Label43, Label44};
    }
    // The reasons a job is refused.
    Backup::RefusalLabels refusalLabels() const { return {Label44, Label45, Label46}; }
    // Where the editor writes the summary of the line it edits.
    QLineEdit *backupSummary() const { return Edit21; }

    QLabel *Label32 = nullptr;   // "et"
    QLabel *Label33 = nullptr;   // " tout(es) les "
    QLabel *Label34 = nullptr;   // "à "
    QLabel *Label42 = nullptr;   // "Programmation "
    QLabel *Label43 = nullptr;   // "Sauvegarde de"
    QLabel *Label44 = nullptr;   // "impossible de copier sur un même répertoire"
    QLabel *Label45 = nullptr;   // "Vous devez sélectionner un répertoire ou un disque autre que /"
    QLabel *Label46 = nullptr;   // "une copie est en cours"
    QLineEdit *Edit21 = nullptr; // summary of the backup being edited

private:
    std::array<QLabel *, 7> dayLabels{}; // Label35 " le lundi" to Label41 " le dimanche"
    QHash<QString, QLabel *> m_messages; // the labels of addMessages, by name
};

} // namespace Ui
