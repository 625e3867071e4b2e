// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TForm2.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/FailureRouter.h"
#include "journal/LogFile.h"
#include "journal/LogFileReader.h"
#include "journal/LogViewer.h"
#include "journal/ShownRows.h"
#include "platform/DataFolder.h"
#include "platform/Dialogs.h"
#include "ui/Icons.h"
#include "ui/LogTable.h"
#include "ui/WindowMessages.h"

namespace Ui {

namespace {

// Lines turned into rows between two turns of the event loop: enough to fill
// fast, few enough that the window answers at once.
constexpr qsizetype kLinesPerStep = 1000;
// Each batch runs steps of kLinesPerStep lines until the reader is at its end or this many
// milliseconds have passed. The do-while in loadBatch always runs at least one step, even on a
// slow disk.
constexpr qint64 kMillisecondsPerBatch = 20;

// The cast holds because the rows loadBatch adds to Listview1 are all LogTable::Row items.
LogTable::Row *rowOf(QTreeWidgetItem *item)
{
    return static_cast<LogTable::Row *>(item);
}

} // namespace

// The controls get their captions from showTexts, first with the default message labels and then
// with each set the caller passes. Opening, refreshing and each timed batch run inside the failure
// router's guard.
TForm2::TForm2(Platform::Dialogs &dialogs, const Core::FailureRouter &failures, QWidget *parent)
    : QMainWindow(parent)
    , m_dialogs(dialogs)
    , m_images(smallImages())
{
    setObjectName(QStringLiteral("Form2"));
    resize(780, 520);

    Fichier1 = menuBar()->addMenu(QString());
    Fichier1->setObjectName(QStringLiteral("Fichier1"));
    Ouvrirfichiersjournaux1 = Fichier1->addAction(Icons::named(QStringLiteral("history")), QString());
    Ouvrirfichiersjournaux1->setObjectName(QStringLiteral("Ouvrirfichiersjournaux1"));
    Ouvrirfichiersjournaux1->setShortcut(QKeySequence::Open);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(6, 6, 6, 0);
    setCentralWidget(central);

    filterEdit = new QLineEdit(central);
    filterEdit->setObjectName(QStringLiteral("filterEdit"));
    filterEdit->setClearButtonEnabled(true);
    layout->addWidget(filterEdit);

    Listview1 = new QTreeWidget(central);
    Listview1->setObjectName(QStringLiteral("Listview1"));
    LogTable::setUpColumns(Listview1);
    // The filter lets eventFilter watch the list's palette changes, so error rows can be
    // recoloured when the theme changes.
    Listview1->installEventFilter(this);
    layout->addWidget(Listview1, 1);

    Panel1 = new QWidget(central);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *bottom = new QHBoxLayout(Panel1);
    bottom->setContentsMargins(0, 6, 0, 6);
    lineCount = new QLabel(Panel1);
    lineCount->setObjectName(QStringLiteral("lineCount"));
    refreshButton = new QPushButton(style()->standardIcon(QStyle::SP_BrowserReload), QString(), Panel1);
    refreshButton->setObjectName(QStringLiteral("refreshButton"));
    refreshButton->setShortcut(QKeySequence::Refresh);
    // Refresh stays off until a reader has been built for a file, because refresh has nothing to
    // read before then.
    refreshButton->setEnabled(false);
    shutJournal = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QString(), Panel1);
    shutJournal->setObjectName(QStringLiteral("shutJournal"));
    bottom->addWidget(lineCount, 1);
    bottom->addWidget(refreshButton);
    bottom->addWidget(shutJournal);
    layout->addWidget(Panel1);

    m_loader = new QTimer(this);
    // With an interval of zero, the timer fires whenever the event loop is idle, so batches take
    // turns with user input.
    m_loader->setInterval(0);

    connect(Ouvrirfichiersjournaux1, &QAction::triggered, this,
            failures.guard([this] { Voirfichiersjournaux1Click(); }));
    connect(refreshButton, &QPushButton::clicked, this, failures.guard([this] { refresh(); }));
    connect(shutJournal, &QPushButton::clicked, this, &TForm2::shutJournalClick);
    connect(Listview1->header(), &QHeaderView::sectionClicked, this, &TForm2::Listview1ColumnClick);
    connect(filterEdit, &QLineEdit::textChanged, this, &TForm2::applyFilter);
    connect(m_loader, &QTimer::timeout, this, failures.guard([this] { loadBatch(); }));
    showTexts(m_texts);
}

// m_texts is stored first because showCaption and showLineCount read it instead of the argument.
void TForm2::showTexts(const Core::MessageLabels &texts)
{
    m_texts = texts;
    showCaption(m_file);
    Fichier1->setTitle(texts.text(WindowMessages::LogFileMenu));
    Ouvrirfichiersjournaux1->setText(texts.text(WindowMessages::LogOpenItem));
    filterEdit->setPlaceholderText(texts.text(WindowMessages::LogFilterHint));
    refreshButton->setText(texts.text(WindowMessages::LogRefresh));
    shutJournal->setText(texts.text(WindowMessages::LogClose));
    // Header column i takes the text of LogColumns[i], so the table's columns follow that list's
    // order.
    for (int i = 0; i < int(WindowMessages::LogColumns.size()); ++i)
        Listview1->headerItem()->setText(i, texts.text(WindowMessages::LogColumns.at(i)));
    showLineCount();
}

void TForm2::showCaption(const QString &file)
{
    // With no file, the caption is the generic title; otherwise LogViewer builds a caption naming
    // the file's day from the day template.
    setWindowTitle(file.isEmpty()
                       ? m_texts.text(WindowMessages::LogCaption)
                       : Journal::LogViewer::Caption(file, m_texts.text(WindowMessages::LogCaptionOfDay)));
}

TForm2::~TForm2() = default;

QList<QIcon> TForm2::smallImages()
{
    const QStyle *style = QApplication::style();
    return {style->standardIcon(QStyle::SP_MessageBoxCritical),
            style->standardIcon(QStyle::SP_DialogApplyButton),
            style->standardIcon(QStyle::SP_MessageBoxWarning), style->standardIcon(QStyle::SP_MediaStop)};
}

void TForm2::Voirfichiersjournaux1Click()
{
    // Today's log is loaded only while the window is hidden. An already open window keeps its
    // table behind the dialog.
    const QString today = Journal::logFilePath(QDate::currentDate());
    if (!isVisible() && QFile::exists(today))
        showLogFile(today);
    const QString chosen = m_dialogs.openFile(this, m_texts.text(WindowMessages::LogOpenTitle),
                                              Platform::DataFolder() + QLatin1Char('/'),
                                              m_texts.text(WindowMessages::LogFilter));
    // A cancelled dialog returns an empty path and leaves the table as it is.
    if (!chosen.isEmpty())
        showLogFile(chosen);
}

void TForm2::showLogFile(const QString &path)
{
    load(path, false);
}

void TForm2::load(QString path, bool followEnd)
{
    // The timer and reader are dropped before the table is cleared, so that no batch of the
    // previous file lands in the new table.
    m_loader->stop();
    m_reader.reset();
    // Named before it is read: a file that cannot be read keeps its name in the title.
    showCaption(path);
    Listview1->clear();
    m_file.clear();
    refreshButton->setEnabled(false);
    showLineCount();
    // If building the reader throws, m_file stays empty and refresh stays disabled, leaving an
    // empty table titled with the path.
    m_reader = std::make_unique<Journal::LogFileReader>(path);
    m_file = path;
    m_followEnd = followEnd;
    refreshButton->setEnabled(true);
    // The window is centred on the primary screen only when it is first shown; a visible window
    // keeps its place.
    if (!isVisible()) {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    show();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
    // The first batch runs at once, so a short file is complete, and loaded has been emitted,
    // before load returns.
    loadBatch();
}

void TForm2::refresh()
{
    if (m_file.isEmpty())
        return;
    // Following the end is chosen only when the list is scrolled to its bottom. A list with no
    // scrolling has value and maximum both 0, so it follows too.
    const QScrollBar *scroll = Listview1->verticalScrollBar();
    // A day still being written is read again to see its new lines: they stay in view.
    load(m_file, scroll->value() == scroll->maximum());
}

void TForm2::shutJournalClick()
{
    close();
}

void TForm2::Listview1ColumnClick(int column)
{
    // Sorting during a load orders only the rows read so far; finishLoading sorts again once every
    // line is in. Column 0 is not reapplied to later files, which then keep their file order.
    m_sortColumn = column;
    Listview1->header()->setSortIndicatorShown(true);
    Listview1->sortItems(column, Qt::AscendingOrder);
}

bool TForm2::loading() const
{
    // A reader exists from load until finishLoading or the next load.
    return m_reader != nullptr;
}

void TForm2::loadBatch()
{
    if (!m_reader)
        return;
    QElapsedTimer spent;
    spent.start();
    QList<QTreeWidgetItem *> rows;
    // The filter is read once per batch. An edit made meanwhile reaches earlier rows through
    // applyFilter.
    const QString filter = filterEdit->text();
    const QColor errorColour = LogTable::errorTextColour(Listview1->palette());
    do {
        for (Journal::LogRow line : m_reader->next(kLinesPerStep)) {
            line.fields = Journal::shownFields(line.fields, m_texts);
            auto *row = new LogTable::Row(line, m_images);
            row->markError(errorColour);
            rows.append(row);
        }
    } while (!m_reader->atEnd() && spent.elapsed() < kMillisecondsPerBatch);
    // The new rows are appended after the existing ones. With 3000 rows present and 1000 new, they
    // take indices 3000 to 3999, and only these are tested against the filter.
    const int first = Listview1->topLevelItemCount();
    Listview1->addTopLevelItems(rows);
    if (!filter.isEmpty()) {
        for (int i = 0; i < rows.size(); ++i)
            Listview1->setRowHidden(first + i, QModelIndex(), !rowOf(rows.at(i))->matches(filter));
    }
    // Until the reader is at its end, the idle timer keeps calling loadBatch.
    if (m_reader->atEnd())
        finishLoading();
    else if (!m_loader->isActive())
        m_loader->start();
    showLineCount();
}

void TForm2::finishLoading()
{
    m_loader->stop();
    m_reader.reset();
    // Sorting once at the end costs less than keeping the order while rows arrive.
    if (m_sortColumn > 0)
        Listview1->sortItems(m_sortColumn, Qt::AscendingOrder);
    if (m_followEnd)
        Listview1->scrollToBottom();
    // Following the end applies only to the load that refresh started.
    m_followEnd = false;
    showLineCount();
    emit loaded();
}

void TForm2::applyFilter()
{
    // By row number: an item looks its own row up, which costs the whole list on a long day.
    const QString filter = filterEdit->text();
    // An empty filter shows every row.
    for (int i = 0; i < Listview1->topLevelItemCount(); ++i)
        Listview1->setRowHidden(i, QModelIndex(),
                                !filter.isEmpty() && !rowOf(Listview1->topLevelItem(i))->matches(filter));
    showLineCount();
}

void TForm2::colourErrorRows()
{
    const QColor errorColour = LogTable::errorTextColour(Listview1->palette());
    for (int i = 0; i < Listview1->topLevelItemCount(); ++i)
        rowOf(Listview1->topLevelItem(i))->markError(errorColour);
}

void TForm2::showLineCount()
{
    const int total = Listview1->topLevelItemCount();
    // While a file loads, only the running count of rows read is shown, because the filter count
    // would change with each batch.
    if (loading()) {
        lineCount->setText(m_texts.text(WindowMessages::LogReading).arg(total));
        return;
    }
    int shown = total;
    if (!filterEdit->text().isEmpty()) {
        shown = 0;
        // Hidden rows are counted only under a filter. Without one, every row is shown.
        for (int i = 0; i < total; ++i)
            shown += Listview1->isRowHidden(i, QModelIndex()) ? 0 : 1;
    }
    // Fewer shown than total gives "shown of total". Otherwise a total above one takes the plural
    // text, and 0 or 1 takes the single-line text.
    if (shown != total)
        lineCount->setText(m_texts.text(WindowMessages::LogShownLines).arg(shown).arg(total));
    else
        lineCount->setText(
            m_texts.text(total > 1 ? WindowMessages::LogLines : WindowMessages::LogOneLine).arg(total));
}

bool TForm2::eventFilter(QObject *watched, QEvent *event)
{
    // The event is still passed to QMainWindow, so the list handles its palette change as usual.
    if (watched == Listview1 && event->type() == QEvent::PaletteChange)
        colourErrorRows();
    return QMainWindow::eventFilter(watched, event);
}

} // namespace Ui
