// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/HistoryPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "journal/HistoryReadBack.h"
#include "journal/ListViews.h"
#include "journal/LogFile.h"
#include "journal/ShownRows.h"
#include "ui/ArchiveActions.h"
#include "ui/ControlRegistry.h"

namespace Ui {

HistoryPage::HistoryPage(ControlRegistry &registry, const Platform::NetworkShares &shares, QWidget *parent)
    : QWidget(parent)
    , m_shares(shares)
{
    auto *layout = new QVBoxLayout(this);
    Label7 =
        registry.make<QLabel>(this, QStringLiteral("Label7"), QStringLiteral("Historique des sauvegardes"));
    // The label's own font is copied and only made bold, so the heading keeps the size and family
    // the page gives it.
    QFont headingFont = Label7->font();
    headingFont.setBold(true);
    Label7->setFont(headingFont);
    layout->addWidget(Label7);

    ListView1 = registry.make<QTreeView>(this, QStringLiteral("ListView1"));
    // Images come from smallImages, so a row's image number picks the picture in the list built
    // there.
    Journal::setUpHistoryList(ListView1, smallImages());
    ListView1->setAlternatingRowColors(true);
    // Stretch factor 1 gives the history view all the spare height; the other rows keep their
    // natural size.
    layout->addWidget(ListView1, 1);
    Label7->setBuddy(ListView1);
    historyMenu = registry.make<QMenu>(this, QStringLiteral("historyMenu"));
    ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu only opens over an existing row; a right click on the empty area below the rows
    // shows nothing. The position arrives in viewport coordinates, hence the mapping through
    // viewport() rather than the view itself.
    connect(ListView1, &QTreeView::customContextMenuRequested, this, [this](const QPoint &position) {
        if (ListView1->indexAt(position).isValid())
            historyMenu->popup(ListView1->viewport()->mapToGlobal(position));
    });

    SpeedButton7 = registry.make<QToolButton>(this, QStringLiteral("SpeedButton7"));
    SpeedButton7->setText(QStringLiteral("Vider l'affichage"));
    SpeedButton7->setToolTip(QStringLiteral(
        "Vider l'affichage de l'historique des sauvegardes ; les fichiers journaux sont gardés"));
    SpeedButton7->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    SpeedButton7->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto *commands = new QHBoxLayout;
    commands->addWidget(SpeedButton7);
    commands->addStretch();
    layout->addLayout(commands);
    // Button12 is never shown, but it is connected to clearRequested below like SpeedButton7, so a
    // click() on it asks for the same clear.
    Button12 =
        registry.make<QPushButton>(this, QStringLiteral("Button12"), QStringLiteral("Vider l'affichage"));
    Button12->hide();

    GroupBox4 =
        registry.make<QGroupBox>(this, QStringLiteral("GroupBox4"), QStringLiteral("Sauvegarde en cours"));
    auto *job = new QFormLayout(GroupBox4);
    Edit3 = registry.make<QLineEdit>(GroupBox4, QStringLiteral("Edit3"));
    Edit4 = registry.make<QLineEdit>(GroupBox4, QStringLiteral("Edit4"));
    Edit2 = registry.make<QLineEdit>(GroupBox4, QStringLiteral("Edit2"));
    CheckBox1 = registry.make<QCheckBox>(GroupBox4, QStringLiteral("CheckBox1"),
                                         QStringLiteral("Inclure les sous répertoires"));
    // These fields only mirror the running job, which writes them through currentJob(); the user
    // cannot edit them.
    for (QLineEdit *field : {Edit3, Edit4, Edit2})
        field->setReadOnly(true);
    CheckBox1->setEnabled(false);
    // Each caption names its field, for the screen readers too.
    const auto row = [&registry, job](const char *name, const char *caption, QLineEdit *field) {
        // The caption gets the field's parent, GroupBox4, so it lives inside the group box with
        // its field; the lambda is only called during construction, so capturing the local layout
        // is enough.
        auto *label = registry.make<QLabel>(field->parentWidget(), QString::fromLatin1(name),
                                            QString::fromUtf8(caption));
        label->setBuddy(field);
        job->addRow(label, field);
    };
    row("jobSourceCaption", "Source", Edit3);
    row("jobTargetCaption", "Destination", Edit4);
    row("jobFilterCaption", "Filtre", Edit2);
    // The check box takes a whole row without caption, since its own text names it.
    job->addRow(CheckBox1);
    layout->addWidget(GroupBox4);

    // State that other parts read and write; never shown.
    Edit12 = registry.make<QLineEdit>(this, QStringLiteral("Edit12"), QStringLiteral("true"));
    Edit12->hide();
    ListBox3 = registry.make<QListWidget>(this, QStringLiteral("ListBox3"));
    ListBox3->hide();
    Edit24 = registry.make<QLineEdit>(this, QStringLiteral("Edit24"));
    Edit24->hide();
    // Hiding the group box also hides Edit16 to CheckBox11, its children, while lastJob() still
    // hands them to the job.
    GroupBox5 = registry.make<QGroupBox>(this, QStringLiteral("GroupBox5"));
    Edit16 = registry.make<QLineEdit>(GroupBox5, QStringLiteral("Edit16"));
    Edit17 = registry.make<QLineEdit>(GroupBox5, QStringLiteral("Edit17"));
    Edit18 = registry.make<QLineEdit>(GroupBox5, QStringLiteral("Edit18"));
    CheckBox11 = registry.make<QCheckBox>(GroupBox5, QStringLiteral("CheckBox11"));
    GroupBox5->hide();

    // Both buttons are cast to QAbstractButton because the braced list needs one element type.
    for (QAbstractButton *button :
         {static_cast<QAbstractButton *>(SpeedButton7), static_cast<QAbstractButton *>(Button12)})
        connect(button, &QAbstractButton::clicked, this, &HistoryPage::clearRequested);
    // A backup's row opens its archive.
    connect(ListView1, &QTreeView::doubleClicked, this, [this](const QModelIndex &row) {
        // When localArchive returns an empty path for the row, nothing is emitted, so a row
        // without a usable archive does nothing on double click.
        const QString archive = localArchive(Journal::archiveOfHistoryRow(row), m_shares);
        if (!archive.isEmpty())
            emit archiveOpened(archive);
    });
}

QString HistoryPage::currentArchive() const
{
    // This is the same lookup as the double click, applied to the current row, so the context menu
    // acts on the archive that opening the row would.
    return localArchive(Journal::archiveOfHistoryRow(ListView1->currentIndex()), m_shares);
}

Journal::RowsModel &HistoryPage::rows() const
{
    // Relies on setUpHistoryList in the constructor having given the view its rows model; the
    // pointer is dereferenced without a check.
    return *Journal::rowsOf(ListView1);
}

void HistoryPage::showTexts(const Core::MessageLabels &texts)
{
    rows().setImageTexts(Journal::historyMarks(texts));
}

void HistoryPage::showIdleJob()
{
    // No job, nothing to show: empty fields rather than the last job's paths.
    for (QLineEdit *field : {Edit3, Edit4, Edit2})
        field->clear();
    CheckBox1->setChecked(false);
}

// Reads the day's log file back, passing the last clear moment so rows cleared before it stay out,
// and turns each row's columns into their shown texts.
void HistoryPage::showLoggedRows(const QDate &day, const Core::MessageLabels &texts)
{
    QList<Journal::ListRow> rows;
    for (const Journal::HistoryRow &row :
         Journal::readHistoryBack(Journal::logFilePath(day), day, Journal::historyClearedAt())) {
        QStringList shown = Journal::shownFields(row.columns, texts);
        // The shown fields must hold at least one entry: the first, the moment, is rewritten
        // against the day.
        shown[0] = Journal::shownMoment(day, shown.at(0), texts);
        rows.append({row.image, shown});
    }
    // All the file's rows are collected first and appended in a single call.
    Journal::rowsOf(ListView1)->append(rows);
}

void HistoryPage::clearShown()
{
    // The view is emptied even when the moment cannot be kept; the failure then says so.
    const QDateTime now = QDateTime::currentDateTime();
    Journal::ClearHistory(ListView1);
    Journal::rememberHistoryCleared(now);
}

QList<QIcon> HistoryPage::smallImages()
{
    const QStyle *style = QApplication::style();
    // Six slots so an image number indexes straight in; slots 3 and 4 stay null icons, so rows
    // carrying those numbers show no picture.
    QList<QIcon> images(6);
    images[0] = style->standardIcon(QStyle::SP_DialogApplyButton);
    images[1] = style->standardIcon(QStyle::SP_MediaStop);
    images[2] = style->standardIcon(QStyle::SP_MessageBoxCritical);
    images[5] = style->standardIcon(QStyle::SP_MessageBoxWarning);
    return images;
}

} // namespace Ui
