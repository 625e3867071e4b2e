// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/restore/RestorePage.h"

#include <atomic>
#include <optional>

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "archive/ArchiveReader.h"
#include "backup/ArchiveVersions.h"
#include "platform/Dialogs.h"
#include "restore/ArchiveTree.h"
#include "ui/ControlRegistry.h"
#include "ui/Icons.h"
#include "ui/restore/ArchiveTreeModel.h"
#include "ui/restore/ConflictQuestion.h"
#include "ui/restore/RestoreMessages.h"
#include "ui/restore/RestoreRun.h"

namespace Ui {

namespace {

using Restore::ArchiveTree;

// More matches than a person reads; the search says it shows the first ones.
constexpr size_t kMostMatches = 5000;
// Each keystroke restarts the single-shot timer, so a search runs only 250 ms after typing pauses.
constexpr int kSearchDelayMs = 250;
// The progress bar counts in thousandths. Its "%p %" format still shows a whole percent.
constexpr int kProgressSteps = 1000;
// Caps the rows restoreEnded lists in the report; the rest are summed into one line.
constexpr qsizetype kMostFailuresShown = 1000;

// Formats a byte count in the user's locale, as in "1,5 Mo".
QString sizeText(quint64 bytes)
{
    return QLocale().formattedDataSize(qint64(bytes));
}

// An archive without a password probe entry accepts any password. Otherwise the password is set on
// the reader, and the probe entry is read with every byte thrown away by the callback. The
// password fits when readData returns a false value. The reader keeps the last password set, so
// after tryPassword succeeds, a later restore on the same reader uses it.
bool passwordFits(Archive::ArchiveReader &reader, const ArchiveTree &tree, const QString &password)
{
    if (!tree.passwordProbe())
        return true;
    reader.setPassword(password);
    return !reader.readData(*tree.passwordProbe(), [](const char *, qint64) { return true; });
}

} // namespace

// An archive being read on a thread of its own.
struct RestorePage::Loading
{
    // Owned here until loaded() moves it into the page; freed with the Loading if the reading
    // fails or is cancelled.
    std::unique_ptr<Archive::ArchiveReader> reader;
    // Stays empty when opening fails or when build() returns nothing, as it may after stop is set.
    std::optional<ArchiveTree> tree;
    QString password; // the stored one, tried once the tree is built
    bool opened = false;
    // Set only when a tree was built; false otherwise, and read by loaded() only once the tree
    // exists.
    bool passwordFits = false;
    // Written by the GUI thread in cancelLoading and read by ArchiveTree::build on the reading
    // thread, hence atomic.
    std::atomic<bool> stop{false};
    // Parented to the page in openArchive; freed with deleteLater once it has been waited for.
    QThread *thread = nullptr;
};

// The model is made before buildControls, which hands it to the tree view; the search timer is
// made before its connections.
RestorePage::RestorePage(ControlRegistry &registry, RestoreLinks links, QWidget *parent)
    : QWidget(parent)
    , m_links(std::move(links))
{
    setWindowTitle(QStringLiteral("Restaurer"));
    m_model = new ArchiveTreeModel(this);
    buildControls(registry);
    m_searchDelay = new QTimer(this);
    m_searchDelay->setSingleShot(true);
    m_searchDelay->setInterval(kSearchDelayMs);

    // activated fires only on a user's choice, so refreshArchives' own setCurrentIndex never
    // reopens an archive.
    connect(archives, &QComboBox::activated, this,
            [this](int row) { openArchive(archives->itemData(row).toString()); });
    connect(chooseFile, &QPushButton::clicked, this, &RestorePage::chooseArchiveFile);
    connect(openButton, &QPushButton::clicked, this, &RestorePage::tryPassword);
    connect(password, &QLineEdit::returnPressed, this, &RestorePage::tryPassword);
    connect(search, &QLineEdit::textChanged, m_searchDelay, qOverload<>(&QTimer::start));
    connect(m_searchDelay, &QTimer::timeout, this, &RestorePage::runSearch);
    connect(m_model, &ArchiveTreeModel::checksChanged, this, &RestorePage::showContents);
    connect(toFolder, &QRadioButton::toggled, this, [this](bool on) {
        folder->setEnabled(on);
        browse->setEnabled(on);
    });
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString chosen =
            m_links.dialogs.browseFolder(this, m_links.texts.text(RestoreMessages::FolderTitle),
                                         folder->text().isEmpty() ? QDir::homePath() : folder->text());
        if (!chosen.isEmpty())
            folder->setText(chosen);
    });
    connect(start, &QPushButton::clicked, this, &RestorePage::startRestore);
    // During a restore, Stop only asks the run to stop, and the page comes back in restoreEnded.
    // During a reading, the thread is stopped and waited for here and now.
    connect(stop, &QPushButton::clicked, this, [this] {
        if (m_run) {
            // The page comes back once the thread has unwound.
            m_run->stop();
            stop->setEnabled(false);
            return;
        }
        cancelLoading();
        setBusy(false);
    });
    showTexts();
    setBusy(false);
}

// The run is let go first. cancelLoading then waits for any reading thread, so no thread still
// writes into a Loading when the page's members are destroyed.
RestorePage::~RestorePage()
{
    m_run.reset();
    cancelLoading();
}

// Lays out the page top to bottom. Captions and buttons made through the registry get names and
// default texts the registry can translate. The caption lambda also makes each label the buddy of
// its field.
void RestorePage::buildControls(ControlRegistry &registry)
{
    const auto caption = [&registry, this](const char *name, const char *text, QWidget *buddy) {
        auto *label = registry.make<QLabel>(this, QString::fromLatin1(name), QString::fromUtf8(text));
        label->setBuddy(buddy);
        return label;
    };
    auto *layout = new QVBoxLayout(this);

    archives = new QComboBox(this);
    archives->setObjectName(QStringLiteral("restoreArchives"));
    archives->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    archives->setMinimumContentsLength(20);
    archiveCaption = caption("restoreArchiveCaption", "Archive :", archives);
    chooseFile = registry.make<QPushButton>(this, QStringLiteral("restoreChooseFile"),
                                            QStringLiteral("Autre archive…"));
    chooseFile->setIcon(Icons::named(QStringLiteral("browse")));
    auto *archiveRow = new QHBoxLayout;
    archiveRow->addWidget(archiveCaption);
    archiveRow->addWidget(archives, 1);
    archiveRow->addWidget(chooseFile);
    layout->addLayout(archiveRow);

    password = new QLineEdit(this);
    password->setObjectName(QStringLiteral("restorePassword"));
    password->setEchoMode(QLineEdit::Password);
    passwordCaption = caption("restorePasswordCaption", "Mot de passe de l'archive :", password);
    openButton =
        registry.make<QPushButton>(this, QStringLiteral("restoreOpenButton"), QStringLiteral("Ouvrir"));
    auto *passwordRow = new QHBoxLayout;
    passwordRow->addWidget(passwordCaption);
    passwordRow->addWidget(password, 1);
    passwordRow->addWidget(openButton);
    layout->addLayout(passwordRow);

    search = new QLineEdit(this);
    search->setObjectName(QStringLiteral("restoreSearch"));
    search->setClearButtonEnabled(true);
    searchCaption = caption("restoreSearchCaption", "Rechercher :", search);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(searchCaption);
    searchRow->addWidget(search, 1);
    layout->addLayout(searchRow);

    tree = new QTreeView(this);
    tree->setObjectName(QStringLiteral("restoreTree"));
    // The model must exist here; the constructor creates it before calling this.
    tree->setModel(m_model);
    tree->setUniformRowHeights(true);
    tree->setAlternatingRowColors(true);
    // The name column takes the spare width; size and date shrink to their contents.
    tree->header()->setStretchLastSection(false);
    tree->header()->setSectionResizeMode(ArchiveTreeModel::NameColumn, QHeaderView::Stretch);
    tree->header()->setSectionResizeMode(ArchiveTreeModel::SizeColumn, QHeaderView::ResizeToContents);
    tree->header()->setSectionResizeMode(ArchiveTreeModel::DateColumn, QHeaderView::ResizeToContents);
    contentsCaption = caption("restoreContentsCaption", "Contenu de l'archive", tree);
    QFont heading = contentsCaption->font();
    heading.setBold(true);
    contentsCaption->setFont(heading);
    contents = new QLabel(this);
    contents->setObjectName(QStringLiteral("restoreContents"));
    contents->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    contents->setWordWrap(true);
    auto *contentsRow = new QHBoxLayout;
    contentsRow->addWidget(contentsCaption);
    contentsRow->addWidget(contents, 1);
    layout->addLayout(contentsRow);
    layout->addWidget(tree, 3);

    destinationBox = registry.make<QGroupBox>(this, QStringLiteral("restoreDestinationBox"),
                                              QStringLiteral("Restaurer vers"));
    toOriginal = new QRadioButton(destinationBox);
    toOriginal->setObjectName(QStringLiteral("restoreOriginalPlace"));
    toFolder = new QRadioButton(destinationBox);
    toFolder->setObjectName(QStringLiteral("restoreChosenFolder"));
    folder = new QLineEdit(destinationBox);
    folder->setObjectName(QStringLiteral("restoreFolder"));
    browse = registry.make<QPushButton>(destinationBox, QStringLiteral("restoreBrowse"),
                                        QStringLiteral("Parcourir…"));
    toOriginal->setChecked(true);
    folder->setEnabled(false);
    browse->setEnabled(false);
    auto *destinationRow = new QHBoxLayout(destinationBox);
    destinationRow->addWidget(toOriginal);
    destinationRow->addWidget(toFolder);
    destinationRow->addWidget(folder, 1);
    destinationRow->addWidget(browse);
    layout->addWidget(destinationBox);

    start = registry.make<QPushButton>(this, QStringLiteral("restoreStart"),
                                       QStringLiteral("Restaurer la sélection"));
    start->setIcon(Icons::named(QStringLiteral("restore")));
    stop = registry.make<QPushButton>(this, QStringLiteral("restoreStop"), QStringLiteral("Arrêter"));
    stop->setIcon(Icons::named(QStringLiteral("stop")));
    progress = new QProgressBar(this);
    progress->setObjectName(QStringLiteral("restoreProgressBar"));
    progress->setRange(0, kProgressSteps);
    progress->setValue(0);
    progress->setFormat(QStringLiteral("%p %"));
    auto *runRow = new QHBoxLayout;
    runRow->addWidget(start);
    runRow->addWidget(stop);
    runRow->addWidget(progress, 1);
    layout->addLayout(runRow);
    status = new QLabel(this);
    status->setObjectName(QStringLiteral("restoreStatus"));
    status->setWordWrap(true);
    layout->addWidget(status);

    report = new QListWidget(this);
    report->setObjectName(QStringLiteral("restoreReport"));
    report->setMaximumHeight(90);
    reportCaption = caption("restoreReportCaption", "Compte rendu", report);
    layout->addWidget(reportCaption);
    layout->addWidget(report, 1);
    // The password row appears only when loaded finds the stored password does not fit. The report
    // appears only when restoreEnded fills it.
    for (QWidget *hidden : {static_cast<QWidget *>(passwordCaption), static_cast<QWidget *>(password),
                            static_cast<QWidget *>(openButton), static_cast<QWidget *>(reportCaption),
                            static_cast<QWidget *>(report)})
        hidden->hide();
}

// Applies the message-label texts, including the model's column headers, then redraws the contents
// line in the current language.
void RestorePage::showTexts()
{
    const Core::MessageLabels &texts = m_links.texts;
    m_model->setColumnCaptions({texts.text(RestoreMessages::ColumnName),
                                texts.text(RestoreMessages::ColumnSize),
                                texts.text(RestoreMessages::ColumnDate)});
    search->setPlaceholderText(texts.text(RestoreMessages::SearchHint));
    toOriginal->setText(texts.text(RestoreMessages::ToOriginal));
    toFolder->setText(texts.text(RestoreMessages::ToFolder));
    archives->setPlaceholderText(texts.text(RestoreMessages::NoArchive));
    // The folder's field is named by its choice, whatever the language.
    folder->setAccessibleName(toFolder->text().remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed());
    showContents();
}

// The list is rebuilt each time the page is shown, so archives and versions written meanwhile
// appear.
void RestorePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    refreshArchives();
}

bool RestorePage::busy() const
{
    return m_run != nullptr || m_loading != nullptr;
}

// Lists the line's archives, the files picked by hand, then the open archive, each followed by its
// kept versions. removeDuplicates keeps the first place a path appears. Items show native
// separators but carry the raw path as data. findData returns -1 when nothing is open, which
// leaves the combo on its placeholder.
void RestorePage::refreshArchives()
{
    QStringList archivesShown = m_links.lineArchives() + m_chosen;
    if (!m_path.isEmpty())
        archivesShown.append(m_path);
    QStringList paths;
    for (const QString &archive : archivesShown) {
        paths.append(archive);
        // The versions kept beside it, newest first: a restore can go back to any of them.
        const QList<Backup::ArchiveVersion> versions = Backup::versionsOf(archive);
        // The versions list is walked from its end, which gives the newest first order.
        for (auto version = versions.crbegin(); version != versions.crend(); ++version)
            paths.append(version->path);
    }
    paths.removeDuplicates();
    archives->clear();
    for (const QString &path : paths)
        archives->addItem(Icons::named(QStringLiteral("files")), QDir::toNativeSeparators(path), path);
    archives->setCurrentIndex(archives->findData(m_path));
}

void RestorePage::chooseArchiveFile()
{
    // The dialog starts beside the open archive, or in the home folder when none is open.
    const QString start = m_path.isEmpty() ? QDir::homePath() : QFileInfo(m_path).absolutePath();
    const QString chosen = m_links.dialogs.openFile(this, m_links.texts.text(RestoreMessages::OpenTitle),
                                                    start, m_links.texts.text(RestoreMessages::OpenFilter));
    if (chosen.isEmpty())
        return;
    // Offered again with its versions, whichever of them is opened next.
    if (!m_chosen.contains(chosen))
        m_chosen.append(chosen);
    openArchive(chosen);
}

// Ignored while a restore runs, since the run reads through m_reader and m_tree. The model is
// detached before the tree is destroyed, so it never holds a freed tree. A reading in progress is
// stopped and waited for before the new one starts.
void RestorePage::openArchive(const QString &path)
{
    if (m_run || path.isEmpty())
        return;
    cancelLoading();
    m_model->setTree(nullptr);
    m_tree.reset();
    m_reader.reset();
    m_passwordNeeded = false;
    m_path = path;
    refreshArchives();
    search->clear();
    for (QWidget *row : {static_cast<QWidget *>(passwordCaption), static_cast<QWidget *>(password),
                         static_cast<QWidget *>(openButton)})
        row->hide();
    status->setText(m_links.texts.text(RestoreMessages::Reading));

    // The thread reaches its Loading only through this raw pointer. Both loaded and cancelLoading
    // wait for the thread before freeing it.
    m_loading = std::make_unique<Loading>();
    m_loading->reader = std::make_unique<Archive::ArchiveReader>(path);
    m_loading->password = m_links.storedPassword();
    Loading *loading = m_loading.get();
    // Runs off the GUI thread. It opens the archive, builds the tree (build watches stop), then
    // tries the stored password. It writes only into its own Loading.
    loading->thread = QThread::create([loading] {
        loading->opened = loading->reader->open();
        if (!loading->opened)
            return;
        loading->tree = ArchiveTree::build(*loading->reader, loading->stop);
        if (loading->tree)
            loading->passwordFits = passwordFits(*loading->reader, *loading->tree, loading->password);
    });
    loading->thread->setParent(this);
    // A reading cancelled meanwhile is not this one, even at the same address.
    const quint64 generation = ++m_loadings;
    connect(loading->thread, &QThread::finished, this, [this, generation] {
        if (m_loading && generation == m_loadings)
            loaded();
    });
    // With no run, setBusy keeps the archive list and the file button enabled, so another archive
    // can be picked mid-reading.
    setBusy(true);
    loading->thread->start();
}

// Blocks the GUI until build notices the stop flag and the thread returns.
void RestorePage::cancelLoading()
{
    if (!m_loading)
        return;
    m_loading->stop = true;
    m_loading->thread->wait();
    m_loading->thread->deleteLater();
    m_loading.reset();
    status->clear();
}

// Takes the Loading out of the page first, so busy() turns false. The wait returns at once because
// the thread has already finished.
void RestorePage::loaded()
{
    std::unique_ptr<Loading> loading = std::move(m_loading);
    loading->thread->wait();
    loading->thread->deleteLater();
    setBusy(false);
    // The model stays detached, so the tree view is empty and only the error shows.
    if (!loading->opened || !loading->tree) {
        status->setText(m_links.texts.text(RestoreMessages::CannotOpen)
                            .arg(QDir::toNativeSeparators(m_path), loading->reader->errorString()));
        return;
    }
    m_reader = std::move(loading->reader);
    // The tree moves to the heap, so the pointer handed to the model stays fixed.
    m_tree = std::make_unique<ArchiveTree>(std::move(*loading->tree));
    m_passwordNeeded = !loading->passwordFits;
    if (m_passwordNeeded) {
        for (QWidget *row : {static_cast<QWidget *>(passwordCaption), static_cast<QWidget *>(password),
                             static_cast<QWidget *>(openButton)})
            row->show();
        password->clear();
        password->setFocus(Qt::OtherFocusReason);
        status->setText(m_links.texts.text(RestoreMessages::NeedPassword));
    } else {
        status->clear();
    }
    // The tree is shown even when a password is still needed; start stays disabled until
    // tryPassword succeeds.
    m_model->setTree(m_tree.get());
    // The first rows at once, rather than at the view's next layout.
    if (m_model->canFetchMore({}))
        m_model->fetchMore({});
    // Down the folders that hold nothing but one folder, to where the backed-up files are.
    QModelIndex shown;
    // For example, root → "home" → "anne" → several entries: "home" and "anne" are expanded. The
    // walk stops at a folder with zero or several children, or one file.
    for (ArchiveTree::Node node = ArchiveTree::kRoot;;) {
        const std::vector<ArchiveTree::Node> &children = m_tree->children(node);
        if (children.size() != 1 || !m_tree->isFolder(children.front()))
            break;
        node = children.front();
        shown = m_model->indexOf(node);
        tree->expand(shown);
    }
    showContents();
    // The call above ran before m_tree was set; this one enables the search, the tree and, when no
    // password is pending, start.
    setBusy(false);
}

// Does nothing unless an open archive still waits for its password. A wrong one keeps the row and
// selects the text for retyping. A right one stays set on m_reader.
void RestorePage::tryPassword()
{
    if (!m_reader || !m_tree || !m_passwordNeeded)
        return;
    if (!passwordFits(*m_reader, *m_tree, password->text())) {
        status->setText(m_links.texts.text(RestoreMessages::WrongPassword) + QLatin1Char(' ') +
                        m_links.texts.text(RestoreMessages::NeedPassword));
        password->selectAll();
        return;
    }
    m_passwordNeeded = false;
    for (QWidget *row : {static_cast<QWidget *>(passwordCaption), static_cast<QWidget *>(password),
                         static_cast<QWidget *>(openButton)})
        row->hide();
    status->clear();
    setBusy(false);
}

void RestorePage::runSearch()
{
    if (!m_tree)
        return;
    const QString text = search->text().trimmed();
    // One more than the cap is asked for, to learn whether the cap was reached. For example, 5001
    // results are cut to 5000, and m_matchCount of 5001 makes the line say "Les 5000 premiers
    // résultats".
    std::vector<ArchiveTree::Node> matches = m_tree->search(text, kMostMatches + 1);
    m_matchCount = matches.size();
    if (matches.size() > kMostMatches)
        matches.pop_back();
    // An empty search sends searching as false, and the model goes back to the folders.
    m_model->showMatches(std::move(matches), !text.isEmpty());
    showContents();
}

// Joins with " · " the totals, any left-out entries, the match count while searching, and the
// ticked files and bytes.
void RestorePage::showContents()
{
    if (!m_tree) {
        contents->clear();
        return;
    }
    const Core::MessageLabels &texts = m_links.texts;
    QStringList parts{texts.text(RestoreMessages::Contents)
                          .arg(QLocale().toString(m_tree->fileCount()), sizeText(m_tree->totalSize()))};
    if (m_tree->leftOut() > 0)
        parts << texts.text(RestoreMessages::LeftOut)
                     .arg(QLocale().toString(m_tree->leftOut()), texts.text(RestoreMessages::LeftOutReason));
    if (!search->text().trimmed().isEmpty()) {
        parts << (m_matchCount > kMostMatches ? texts.text(RestoreMessages::FirstMatches).arg(kMostMatches)
                                              : texts.text(RestoreMessages::Matches).arg(m_matchCount));
    }
    parts << texts.text(RestoreMessages::Chosen)
                 .arg(QLocale().toString(m_tree->checkedFiles()), sizeText(m_tree->checkedBytes()));
    contents->setText(parts.join(QStringLiteral(" · ")));
}

void RestorePage::startRestore()
{
    if (!m_tree || !m_reader || busy() || m_passwordNeeded)
        return;
    // An unchecked root means no file or folder is ticked anywhere.
    if (m_tree->check(ArchiveTree::kRoot) == ArchiveTree::Check::Unchecked) {
        status->setText(m_links.texts.text(RestoreMessages::NothingChosen));
        return;
    }
    // For the original places, the run is given the root folder "/".
    QString destination = QStringLiteral("/");
    if (toFolder->isChecked()) {
        destination = folder->text().trimmed();
        if (destination.isEmpty()) {
            status->setText(m_links.texts.text(RestoreMessages::NoFolder));
            folder->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // The run's filter reads the tree through this pointer. openArchive refuses while m_run
    // exists, so the tree outlives the run.
    const ArchiveTree *chosen = m_tree.get();
    m_run = std::make_unique<RestoreRun>(
        *m_reader, destination,
        [chosen](const Archive::ArchiveEntry &entry) { return chosen->selected(entry); }, nullptr);
    connect(m_run.get(), &RestoreRun::progressed, this,
            [this](quint64 done, quint64 total, const QString &) { showProgress(done, total); });
    connect(m_run.get(), &RestoreRun::conflictMet, this, &RestorePage::ask);
    connect(m_run.get(), &RestoreRun::finished, this, &RestorePage::restoreEnded);
    report->clear();
    reportCaption->hide();
    report->hide();
    progress->setValue(0);
    status->clear();
    // With a run, setBusy disables the archive list and file button as well.
    setBusy(true);
    // Started with the run; showProgress uses its elapsed time for the estimate.
    m_clock.start();
    m_run->start();
}

void RestorePage::showProgress(quint64 done, quint64 total)
{
    // A zero total is skipped, which also keeps both divisions below from dividing by zero.
    if (total == 0)
        return;
    // For example, 250 Mo of 1000 Mo gives 250 steps, and the bar shows 25 %.
    progress->setValue(int(done * kProgressSteps / total));
    QString left = QStringLiteral("…");
    if (done > 0) {
        // Time left scales elapsed time by the bytes left per byte done. For example, 40 s for 250
        // of 1000 Mo gives 40 × 750 / 250 = 120 s, shown as "2 min 00 s". Before the first byte it
        // stays "…".
        const qint64 seconds =
            qint64(double(m_clock.elapsed()) * double(total - done) / double(done) / 1000.0);
        left = seconds >= 60 ? m_links.texts.text(RestoreMessages::Minutes)
                                   .arg(seconds / 60)
                                   .arg(seconds % 60, 2, 10, QLatin1Char('0'))
                             : m_links.texts.text(RestoreMessages::Seconds).arg(seconds);
    }
    status->setText(m_links.texts.text(RestoreMessages::Progress).arg(sizeText(done), sizeText(total), left));
}

// Opens the question without blocking and lets it delete itself on close. An answer that comes
// after the run has ended is dropped.
void RestorePage::ask(const QString &existing)
{
    auto *question = new ConflictQuestion(QDir::toNativeSeparators(existing), m_links.texts, this);
    question->setAttribute(Qt::WA_DeleteOnClose);
    connect(question, &ConflictQuestion::answered, this, [this](Restore::Conflict conflict, bool forAll) {
        if (m_run)
            m_run->answer(conflict, forAll);
    });
    m_question = question;
    question->open();
}

// Called from the run's finished signal. Deleting the run here would destroy it inside its own
// emit, so it is released and deleted later. Its summary stays readable for the rest of this
// function.
void RestorePage::restoreEnded()
{
    // The thread has ended; the run is let go once its signal has returned.
    RestoreRun *run = m_run.release();
    run->setParent(this);
    run->deleteLater();
    // Closing an open question makes it emit Skip, but m_run is already null, so the answer goes
    // nowhere.
    if (m_question)
        m_question->close();
    const Restore::RestoreSummary &summary = run->summary();
    const QString done = m_links.texts.text(RestoreMessages::Done)
                             .arg(summary.restored)
                             .arg(summary.skipped)
                             .arg(summary.failures.size());
    report->clear();
    report->addItem(summary.stopped ? m_links.texts.text(RestoreMessages::Stopped) + QLatin1Char(' ') + done
                                    : done);
    // Enough failures to see what went wrong; a damaged archive could name a million.
    const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    // For example, 1500 failures give 1000 warning rows, then "… et 500 autres échecs".
    for (qsizetype i = 0; i < summary.failures.size() && i < kMostFailuresShown; ++i)
        new QListWidgetItem(warning, summary.failures.at(i), report);
    if (summary.failures.size() > kMostFailuresShown)
        report->addItem(m_links.texts.text(RestoreMessages::MoreFailures)
                            .arg(summary.failures.size() - kMostFailuresShown));
    reportCaption->show();
    report->show();
    // The status repeats the report's first row, the summary line.
    status->setText(report->item(0)->text());
    // Only a run that was not stopped fills the bar; a stopped run leaves it where it stopped.
    if (!summary.stopped)
        progress->setValue(kProgressSteps);
    setBusy(false);
    emit restoreFinished();
}

// Archive choice stays open unless a restore runs. The search, tree and destination need an open
// tree and an idle page. Start also needs no password pending. Stop is enabled whenever a reading
// or a restore is under way.
void RestorePage::setBusy(bool busy)
{
    const bool ready = !busy && m_tree != nullptr;
    for (QWidget *control : {static_cast<QWidget *>(archives), static_cast<QWidget *>(chooseFile)})
        control->setEnabled(!busy || m_run == nullptr);
    for (QWidget *control : {static_cast<QWidget *>(search), static_cast<QWidget *>(tree),
                             static_cast<QWidget *>(destinationBox)})
        control->setEnabled(ready);
    start->setEnabled(ready && !m_passwordNeeded);
    stop->setEnabled(busy);
}

} // namespace Ui
