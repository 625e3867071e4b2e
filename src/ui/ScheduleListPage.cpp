// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ScheduleListPage.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/FailureRouter.h"
#include "ui/ArchiveActions.h"
#include "ui/ControlRegistry.h"
#include "ui/GridLineDelegate.h"
#include "ui/ReadableTargets.h"

namespace Ui {

ScheduleListPage::ScheduleListPage(ControlRegistry &registry, const Core::FailureRouter &failures,
                                   Schedule::ScheduleHooks hooks, const Platform::NetworkShares &shares,
                                   QWidget *parent)
    : QWidget(parent)
    , m_failures(failures)
    , m_shares(shares)
{
    // The window title is also the text of the heading below.
    setWindowTitle(QStringLiteral("Visualisation des programmations"));
    auto *layout = new QVBoxLayout(this);
    auto *heading = registry.make<QLabel>(this, QStringLiteral("listHeading"), windowTitle());
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    heading->setFont(headingFont);
    layout->addWidget(heading);

    // The list and the buttons must exist before the layout uses them and before the controls
    // below hold their pointers.
    buildList(registry);
    layout->addWidget(ListView2, 1);
    heading->setBuddy(ListView2);
    buildCommands(registry);
    auto *commands = new QHBoxLayout;
    for (QToolButton *command : {SpeedButton4, SpeedButton5, SpeedButton6})
        commands->addWidget(command);
    commands->addStretch();
    layout->addLayout(commands);

    Schedule::ScheduleControls controls;
    // ScheduleList hands the texts of the lines to this function, and the hidden ListBox1 is
    // emptied and refilled with them each time.
    controls.mirror = [this](const QStringList &texts) {
        ListBox1->clear();
        ListBox1->addItems(texts);
    };
    controls.ListView2 = ListView2;
    controls.smallImages = smallImages();
    controls.lineCommands = {SpeedButton4, SpeedButton5, SpeedButton6, Button8, Button30, Button29};
    controls.Button29 = Button29;
    m_lines = std::make_unique<Schedule::ScheduleList>(std::move(controls), std::move(hooks));
    // The line commands start disabled, since no line is selected yet.
    m_lines->setLineCommandsEnabled(false);

    // The connections are made last, because their handlers use m_lines, which only now exists.
    bindCommands();
}

ScheduleListPage::~ScheduleListPage() = default;

// Ten standard icons of the application style, in a fixed order, handed to ScheduleList as its
// small images.
QList<QIcon> ScheduleListPage::smallImages()
{
    const QStyle *style = QApplication::style();
    QList<QIcon> images;
    for (const QStyle::StandardPixmap picture :
         {QStyle::SP_FileIcon, QStyle::SP_DirIcon, QStyle::SP_DirOpenIcon, QStyle::SP_DriveHDIcon,
          QStyle::SP_DriveFDIcon, QStyle::SP_DriveCDIcon, QStyle::SP_DriveNetIcon,
          QStyle::SP_DialogApplyButton, QStyle::SP_TrashIcon, QStyle::SP_DialogSaveButton})
        images.append(style->standardIcon(picture));
    return images;
}

void ScheduleListPage::buildList(ControlRegistry &registry)
{
    ListView2 = registry.make<QTreeWidget>(this, QStringLiteral("ListView2"));
    ListView2->setColumnCount(6);
    ListView2->setHeaderLabels({QStringLiteral("N°"), QStringLiteral("Source"),
                                QStringLiteral("Périphérique de stockage USB"), QStringLiteral("Filtre"),
                                QStringLiteral("Planification"), QStringLiteral("Dernière sauvegarde")});
    ListView2->setRootIsDecorated(false);
    ListView2->setUniformRowHeights(true);
    ListView2->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView2->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView2->setAllColumnsShowFocus(true);
    ListView2->setItemDelegate(new GridLineDelegate(ListView2));
    // Only the device column reads mount points unescaped; the items still hold the stored
    // entries, and the other columns draw as plain grid lines.
    ListView2->setItemDelegateForColumn(2, new ReadableTargets<GridLineDelegate>(ListView2));
    ListView2->setContextMenuPolicy(Qt::CustomContextMenu);
    QHeaderView *header = ListView2->header();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    // The last column does not stretch, so each column keeps the width set below, 960 pixels in
    // all.
    header->setStretchLastSection(false);
    const int widths[] = {60, 180, 190, 70, 270, 190};
    for (int column = 0; column < 6; ++column)
        ListView2->setColumnWidth(column, widths[column]);

    ListBox1 = registry.make<QListWidget>(this, QStringLiteral("ListBox1"));
    // ListBox1 is never shown; it only holds the copy of the texts that mirror writes.
    ListBox1->hide();

    PopupMenu2 = registry.make<QMenu>(this, QStringLiteral("PopupMenu2"));
    deleteAction = PopupMenu2->addAction(QStringLiteral("Supprimer"));
    copyAction = PopupMenu2->addAction(QStringLiteral("Copie de ligne"));
    testAction = PopupMenu2->addAction(QStringLiteral("Tester la sauvegarde"));
    // Named, so that the language file translates them.
    deleteAction->setObjectName(QStringLiteral("listDeleteLine"));
    copyAction->setObjectName(QStringLiteral("listCopyLine"));
    testAction->setObjectName(QStringLiteral("listTestLine"));
}

void ScheduleListPage::buildCommands(ControlRegistry &registry)
{
    const auto speedButton = [this, &registry](const QString &name, const QString &caption,
                                               const QString &hint, QStyle::StandardPixmap picture) {
        auto *button = registry.make<QToolButton>(this, name);
        button->setText(caption);
        button->setToolTip(hint);
        button->setIcon(style()->standardIcon(picture));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        return button;
    };
    SpeedButton4 = speedButton(QStringLiteral("SpeedButton4"), QStringLiteral("Supprimer"),
                               QStringLiteral("Supprimer la programmation sélectionnée de la liste"),
                               QStyle::SP_TrashIcon);
    SpeedButton5 = speedButton(QStringLiteral("SpeedButton5"), QStringLiteral("Copie de ligne"),
                               QStringLiteral("Copier la ligne sélectionnée de la liste pour effectuer une "
                                              "autre planification"),
                               QStyle::SP_FileDialogNewFolder);
    SpeedButton6 =
        speedButton(QStringLiteral("SpeedButton6"), QStringLiteral("Lancer une sauvegarde"),
                    QStringLiteral("Lancer la sauvegarde de la ligne sélectionnée"), QStyle::SP_MediaPlay);

    const auto hiddenButton = [this, &registry](const QString &name, const QString &caption) {
        auto *button = registry.make<QPushButton>(this, name, caption);
        // The hidden buttons keep their connections, so a click made in code still runs the
        // command.
        button->hide();
        return button;
    };
    Button3 = hiddenButton(QStringLiteral("Button3"), QStringLiteral("Actualiser"));
    Button4 = hiddenButton(QStringLiteral("Button4"), QStringLiteral("Enregistrer"));
    Button8 = hiddenButton(QStringLiteral("Button8"), QStringLiteral("Supprimer"));
    Button29 = hiddenButton(QStringLiteral("Button29"), QStringLiteral("Tester la sauvegarde"));
    Button30 = hiddenButton(QStringLiteral("Button30"), QStringLiteral("Copie de ligne"));
}

void ScheduleListPage::bindCommands()
{
    // The handlers capture this reference. It remains valid because m_lines keeps the same object
    // for the page's whole life.
    Schedule::ScheduleList &lines = *m_lines;
    connect(ListView2, &QTreeWidget::itemSelectionChanged, this,
            m_failures.guard([&lines] { lines.SelectScheduleLine(); }));
    connect(ListView2->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { m_failures.run([this, column] { m_lines->sortByColumn(column); }); });
    connect(ListView2, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        // The requested position is in viewport coordinates, so it is mapped from the viewport,
        // not from the tree, to place the menu under the cursor.
        PopupMenu2->popup(ListView2->viewport()->mapToGlobal(position));
    });

    // One guarded handler per command is shared by the visible button, the hidden button and the
    // menu action, so all three paths do the same thing.
    const auto remove = m_failures.guard([&lines] { lines.DeleteScheduleLine(); });
    const auto copy = m_failures.guard([&lines] { lines.CopyScheduleLine(); });
    const auto test = m_failures.guard([this] { runSelectedLine(); });
    connect(SpeedButton4, &QToolButton::clicked, this, remove);
    connect(Button8, &QPushButton::clicked, this, remove);
    connect(deleteAction, &QAction::triggered, this, remove);
    connect(SpeedButton5, &QToolButton::clicked, this, copy);
    connect(Button30, &QPushButton::clicked, this, copy);
    connect(copyAction, &QAction::triggered, this, copy);
    connect(SpeedButton6, &QToolButton::clicked, this, test);
    connect(Button29, &QPushButton::clicked, this, test);
    connect(testAction, &QAction::triggered, this, test);
    connect(Button3, &QPushButton::clicked, this, m_failures.guard([&lines] { lines.RefreshSchedule(); }));
    connect(Button4, &QPushButton::clicked, this, m_failures.guard([&lines] { lines.SaveSchedule(); }));
}

Backup::LineCommands ScheduleListPage::jobLineCommands() const
{
    // The buttons that act on a line, with a test that is true only while a line is selected.
    return {{Button29, Button30, Button8, SpeedButton4, SpeedButton5, SpeedButton6},
            [this] { return m_lines->selectedLine().has_value(); }};
}

QString ScheduleListPage::selectedArchive() const
{
    const std::optional<Schedule::ScheduleLine> line = m_lines->selectedLine();
    // With no line selected, the result is an empty string.
    return line ? localArchive(lineArchive(*line), m_shares) : QString();
}

QStringList ScheduleListPage::lineArchives() const
{
    QStringList archives;
    for (const Schedule::LoadedLine &loaded : m_lines->loadedLines()) {
        const Schedule::ScheduleLine &line = loaded.line;
        // A blank line of the file names no archive.
        if (!line.source.isEmpty() && !line.target.isEmpty())
            archives.append(localArchive(lineArchive(line), m_shares));
    }
    return archives;
}

void ScheduleListPage::runSelectedLine()
{
    // If m_runSelectedLine is unset, the test commands do nothing.
    if (m_runSelectedLine)
        m_runSelectedLine();
}

void ScheduleListPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The list is read again each time the page is shown, through the failure router, so a failure
    // does not escape the show event.
    m_failures.run([this] { m_lines->RefreshSchedule(); });
}

} // namespace Ui
