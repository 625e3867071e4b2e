// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "updater/UpdateWindow.h"

#include <climits>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/BuildInfo.h"
#include "platform/Dialogs.h"
#include "platform/RunningPrograms.h"
#include "platform/Shell.h"
#include "platform/ShowRequests.h"
#include "updater/ReleaseArchive.h"
#include "updater/ReleaseSignature.h"
#include "updater/UpdateError.h"
#include "updater/UpdateMessages.h"
#include "updater/UpdatePage.h"

// The pictures are compiled into the static window library, whose resources the
// linker would otherwise leave out of the program.
static void loadUpdaterResources()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so this helper stays at global scope.
    Q_INIT_RESOURCE(updater);
}

namespace Updater {

namespace {

// Each install step's status text stays up at least this long before the next one replaces it.
constexpr int kStepPauseMs = 300;
// A program asked to end saves its settings and stops its backup; past this it is stuck.
constexpr qint64 kStopLimitMs = 120000;
// The program's end is checked this often, so the 120-second limit allows about 1200 checks.
constexpr int kStopPollMs = 100;
// While a backup runs, it is checked once a second whether it is still under way.
constexpr int kBusyPollMs = 1000;

} // namespace

// buildControls runs in the body, once m_names and m_texts are set, because every title and text
// it builds reads them.
UpdateWindow::UpdateWindow(const QString &folder, const QString &updateSite, const QByteArray &publicKey,
                           Platform::Shell &shell, Platform::Dialogs &dialogs, Core::MessageLabels texts,
                           QWidget *parent)
    : QWidget(parent)
    , m_names(UpdateNames::forInstallation(folder, updateSite))
    , m_texts(std::move(texts))
    , m_publicKey(publicKey)
    , m_shell(shell)
    , m_dialogs(dialogs)
{
    buildControls();
    // The whole update runs synchronously inside this click handler.
    connect(BitBtn1, &QPushButton::clicked, this, &UpdateWindow::RunUpdate);
    // Quitting goes through closeEvent, which cancels any transfer and decides when the program
    // ends.
    connect(BitBtn2, &QPushButton::clicked, this, &QWidget::close);
}

void UpdateWindow::buildControls()
{
    loadUpdaterResources();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(text(Messages::Heading).arg(m_names.ProductName));
    setWindowIcon(QIcon(QStringLiteral(":/updater/kestrivane.png")));
    setFixedSize(460, 210);

    Label2 = new QLabel(text(Messages::Heading).arg(m_names.ProductName), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont headingFont = Label2->font();
    // The heading is 1.4 times the default size, so a 10-point font becomes 14-point bold.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    headingFont.setBold(true);
    Label2->setFont(headingFont);

    Label1 = new QLabel(
        lines({text(Messages::Invitation).arg(m_names.ProductName), text(Messages::InvitationClick)}), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room is kept for three lines of status text.
    Label1->setMinimumHeight(Label1->fontMetrics().lineSpacing() * 3);

    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    // The range 0 to 100 is the resting state; transfers, waits and extraction change it and then
    // put it back.
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);

    BitBtn1 = new QPushButton(QIcon(QStringLiteral(":/updater/update.png")), text(Messages::Button), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setToolTip(text(Messages::Hint).arg(m_names.ProductName));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QIcon(QStringLiteral(":/updater/quit.png")), text(Messages::Quit), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    // Memo1 and Label3 are never added to the layout and stay hidden; they only hold the last page
    // read and the installed version.
    Memo1->hide();
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->hide();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->addWidget(Label2);
    // The stretch factor gives the status text all the spare height.
    layout->addWidget(Label1, 1);
    layout->addWidget(ProgressBar);
    layout->addLayout(buttons);
}

void UpdateWindow::RunUpdate()
{
    // The button stays off for the run, and only the paths where trying again makes sense turn it
    // back on.
    BitBtn1->setEnabled(false);
    // m_running tells closeEvent to leave quitting to this method, so a close during the run does
    // not end the program in the middle of it.
    m_running = true;
    checkAndInstall();
    m_running = false;
    // A window closed during the run ends the program once the run is over.
    if (m_closing)
        QCoreApplication::quit();
}

// The order of checks means nothing is stopped or downloaded until the program is present, the
// folder is writable and a newer signed version is offered.
void UpdateWindow::checkAndInstall()
{
    if (!QFileInfo::exists(m_names.targetExePath())) {
        Label1->setText(lines(
            {text(Messages::MissingProgram), text(Messages::MissingProgramName).arg(m_names.TargetExeName)}));
        return;
    }
    // A system-wide installation belongs to the package manager: say so before anything is stopped.
    if (!QFileInfo(m_names.folder).isWritable()) {
        Label1->setText(text(Messages::SystemWide).arg(m_names.ProductName));
        return;
    }
    // A false answer has either already shown its message or comes from a closed window.
    if (!FetchUpdatePage())
        return;
    Label3->setText(installedVersion().toString());
    // No date means the page was empty or began with "0"; this is told as no new version, and the
    // check may be run again.
    if (!m_remoteDate) {
        Label1->setText(noNewVersion());
        BitBtn1->setEnabled(true);
        return;
    }
    if (!checkSignedVersion())
        return;

    // Files of a running program are never replaced: when it does not end, nothing is installed.
    if (!StopMainProgram(m_names.TargetExeName)) {
        BitBtn1->setEnabled(true);
        return;
    }
    // When the window was closed while the program was stopping, nothing is downloaded, but the
    // program is still started again below.
    bool installed = false;
    if (!m_closing) {
        Label1->setText(text(Messages::Downloading).arg(m_names.ProductName));
        installed = downloadAndInstall();
    }
    // Every run that gets this far starts the main program, whether or not the install worked,
    // since it may just have been ended.
    m_shell.startDetached(m_names.targetExePath(), {});
    // The archive is removed after every attempt, whether it was downloaded or not.
    QFile::remove(m_names.ArchivePath);
    BitBtn1->setEnabled(true);
    if (installed && !m_closing)
        inform(lines({text(Messages::Finished).arg(m_names.ProductName),
                      text(Messages::Restarted).arg(m_names.ProductName)}));
    // close() sets m_closing through closeEvent; because m_running is still set, RunUpdate then
    // quits the program.
    close();
}

bool UpdateWindow::FetchUpdatePage()
{
    QByteArray page;
    try {
        // The download's progress drives the bar, and a cancel from closeEvent arrives here as a
        // Cancelled error.
        page = m_http.get(m_names.UpdatePageUrl, transferProgress());
    } catch (const UpdateError &error) {
        // A closed window ends the check with no message.
        if (error.kind() == UpdateError::Kind::Cancelled)
            return false;
        Label1->setText(
            lines({text(Messages::Unreachable).arg(error.detail()), text(Messages::CheckConnection)}));
        BitBtn1->setEnabled(true);
        return false;
    }
    // The list always has at least one line, so first() below is defined; an empty body gives "0".
    const QStringList lines = LoadMemoFromMemoryStream(page);
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
    const QString first = lines.first();
    // A blank or "0" first line returns true without setting m_remoteDate, so no install follows.
    if (first.trimmed().isEmpty() || first == QStringLiteral("0")) {
        Memo1->clear();
        Label1->setText(text(Messages::NoAnswer));
        return true;
    }
    // The line is read in the machine's own short date format once yyyy-mm-dd has failed.
    const std::optional<QDate> date = readReleaseDate(first, QLocale::system());
    if (!date) {
        // Any other first line stops the check and shows the text that was not a date.
        inform(text(Messages::NotADate).arg(first));
        return false;
    }
    m_remoteDate = *date;
    return true;
}

QVersionNumber UpdateWindow::installedVersion()
{
    // The build's version string is parsed into numbered segments so it can be compared.
    return QVersionNumber::fromString(Core::programVersion());
}

bool UpdateWindow::checkSignedVersion()
{
    // The page is not signed: only the version the signature vouches for decides.
    try {
        // The signature is kept in m_signature so that verifyArchive checks the archive against
        // this same signature.
        m_signature = m_http.get(m_names.SignatureUrl);
        const QVersionNumber offered = signedReleaseVersion(m_signature, m_publicKey);
        const QVersionNumber installed = installedVersion();
        // QVersionNumber compares segment by segment as numbers, so 2.10 is newer than 2.9.
        if (offered > installed)
            return true;
        // An equal version reads as no new version, while an older one names both versions.
        Label1->setText(offered == installed
                            ? noNewVersion()
                            : text(Messages::NotNewer)
                                  .arg(offered.toString(), installed.toString(), m_names.ProductName));
    } catch (const UpdateError &error) {
        if (error.kind() == UpdateError::Kind::Cancelled)
            return false;
        // Other failures, among them a missing signature or a missing key, are worded by
        // verificationFailure.
        inform(verificationFailure(error));
    }
    // This is reached both when no newer version is offered and after a failure, so the check can
    // be run again.
    BitBtn1->setEnabled(true);
    return false;
}

bool UpdateWindow::StopMainProgram(const QString &exeName)
{
    const QString program = m_names.folder + QLatin1Char('/') + exeName;
    // When the program is not running there is nothing to stop.
    if (!Platform::RunningPrograms::find(program))
        return true;
    // The backup question may take a long time, so the program is looked up again afterwards,
    // since it may have ended meanwhile.
    if (!waitForBackups())
        return false;
    const std::optional<qint64> pid = Platform::RunningPrograms::find(program);
    if (!pid)
        return true;
    // A refused request leaves the program running and stops the update.
    if (!Platform::RunningPrograms::askToEnd(*pid)) {
        Label1->setText(text(Messages::NotStopped).arg(m_names.ProductName));
        return false;
    }
    // The program saves its settings and stops its backup on its way out; the wait is shown.
    ProgressBar->setRange(0, 0);
    QElapsedTimer waited;
    waited.start();
    bool ended = false;
    // The assignment inside the condition keeps the last answer, so ended is true only if the
    // program was seen gone; the text shows whole seconds, so 2500 ms shows as 2.
    while (!(ended = Platform::RunningPrograms::hasEnded(*pid)) && waited.elapsed() < kStopLimitMs) {
        Label1->setText(
            text(Messages::Stopping).arg(m_names.ProductName, QString::number(waited.elapsed() / 1000)));
        m_pause.wait(std::chrono::milliseconds(kStopPollMs));
    }
    // The bar gets its 0 to 100 range back whether the program ended or not.
    ProgressBar->setRange(0, 100);
    if (!ended)
        Label1->setText(text(Messages::NotStopped).arg(m_names.ProductName));
    return ended;
}

bool UpdateWindow::waitForBackups()
{
    // Only a busy answer of exactly true leads to the question; any other answer goes straight on
    // to the stop.
    if (Platform::askWhetherBusy(m_names.ProductName) != true)
        return true;
    const Platform::Dialogs::Answer answer =
        m_dialogs.askYesNo(this, text(Messages::Title),
                           lines({text(Messages::BackupRunning).arg(m_names.ProductName),
                                  text(Messages::BackupStop), text(Messages::BackupWait)}));
    // On Yes the program is asked to end, and its backup ends with it.
    if (answer == Platform::Dialogs::Answer::Yes)
        return true;
    // Closing the box gives up the update.
    if (answer == Platform::Dialogs::Answer::Closed)
        return false;
    // Any other answer waits until no backup runs or the window is closed.
    Label1->setText(text(Messages::Waiting).arg(m_names.ProductName));
    ProgressBar->setRange(0, 0);
    while (!m_closing && Platform::askWhetherBusy(m_names.ProductName) == true)
        m_pause.wait(std::chrono::milliseconds(kBusyPollMs));
    ProgressBar->setRange(0, 100);
    // Returns false when the window was closed during the wait.
    return !m_closing;
}

bool UpdateWindow::downloadAndInstall()
{
    // Download failures are reported as download errors, while failures in verifying or unpacking
    // take verificationFailure's wording.
    try {
        downloadArchive();
    } catch (const UpdateError &error) {
        reportFailure(error, true);
        return false;
    } catch (const std::exception &error) {
        // Any other exception while downloading is reported as a file error carrying its own text.
        reportFailure(UpdateError(UpdateError::Kind::File, QString::fromLocal8Bit(error.what())), true);
        return false;
    }
    try {
        verifyArchive();
        Label1->setText(text(Messages::Installing).arg(m_names.ProductName));
        m_pause.wait(std::chrono::milliseconds(kStepPauseMs));
        ExtractArchive();
        Label1->setText(text(Messages::Installed).arg(m_names.ProductName));
        m_pause.wait(std::chrono::milliseconds(kStepPauseMs));
        return true;
    } catch (const UpdateError &error) {
        reportFailure(error, false);
        return false;
    }
}

void UpdateWindow::downloadArchive()
{
    QFile archive(m_names.ArchivePath);
    // Truncate clears an archive left by an earlier run, so no old bytes remain past the new end.
    if (!archive.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw UpdateError(UpdateError::Kind::File, archive.errorString());
    m_http.download(m_names.ArchiveUrl, archive, transferProgress());
    // The data is flushed before verification reads the file, and the file closes when it goes out
    // of scope.
    if (!archive.flush())
        throw UpdateError(UpdateError::Kind::File, archive.errorString());
}

void UpdateWindow::verifyArchive()
{
    // The signature whose version was checked, so the version and the archive go together.
    verifyReleaseSignature(m_names.ArchivePath, m_signature, m_publicKey);
}

void UpdateWindow::ExtractArchive()
{
    ProgressBar->setRange(0, 100);
    // processEvents in the callback repaints the bar and lets a close reach closeEvent while the
    // release is unpacked.
    installRelease(m_names.ArchivePath, m_names.folder, [this](int percent) {
        ProgressBar->setValue(percent);
        QCoreApplication::processEvents();
    });
    ProgressBar->setValue(0);
}

void UpdateWindow::reportFailure(const UpdateError &error, bool downloading)
{
    // A window closed by the user ends the run quietly.
    if (m_closing || error.kind() == UpdateError::Kind::Cancelled)
        return;
    // While downloading, only a transfer failure gets its own wording, and file errors fall back
    // to the unknown-error text.
    if (downloading)
        inform(text(error.kind() == UpdateError::Kind::Transfer ? Messages::DownloadError
                                                                : Messages::UnknownError)
                   .arg(error.detail()));
    else
        inform(verificationFailure(error));
}

QString UpdateWindow::text(const Core::Message &message) const
{
    return m_texts.text(message);
}

QString UpdateWindow::lines(const QStringList &lines)
{
    return lines.join(QLatin1Char('\n'));
}

QString UpdateWindow::noNewVersion() const
{
    return lines({text(Messages::NoNewVersion).arg(m_names.ProductName), text(Messages::NoNewVersionOnline)});
}

QString UpdateWindow::verificationFailure(const UpdateError &error) const
{
    using Kind = UpdateError::Kind;
    // Each failure found before anything is installed adds the line saying that nothing was
    // installed.
    const auto notInstalled = [this](const QString &reason) {
        return lines({reason, text(Messages::NotInstalled)});
    };
    switch (error.kind()) {
    case Kind::Transfer:
        return notInstalled(text(Messages::NoSignature).arg(error.detail()));
    case Kind::NoPublicKey:
        return notInstalled(text(Messages::NoKey));
    case Kind::SignatureMalformed:
        return notInstalled(text(Messages::SignatureMalformed));
    case Kind::NoVersion:
        return notInstalled(text(Messages::NoVersion));
    case Kind::SignatureWrong:
        return notInstalled(text(Messages::SignatureWrong));
    case Kind::ArchiveUnreadable:
        return notInstalled(text(Messages::ArchiveUnreadable).arg(error.detail()));
    case Kind::EntryRefused:
        return notInstalled(text(Messages::EntryRefused).arg(error.detail()));
    // An install failure stands alone, without the not-installed line.
    case Kind::InstallFailed:
        return text(Messages::InstallFailed).arg(error.detail());
    // File and Cancelled errors fall through to the unknown-error text below.
    case Kind::File:
    case Kind::Cancelled:
        break;
    }
    return text(Messages::UnknownError).arg(error.detail());
}

TransferProgress UpdateWindow::transferProgress()
{
    TransferProgress progress;
    // Sizes past INT_MAX are shifted right until they fit: 5,000,000,000 bytes needs a shift of 2,
    // which gives a maximum of 1,250,000,000.
    progress.begin = [this](qint64 expected) {
        m_progressShift = 0;
        while ((expected >> m_progressShift) > INT_MAX)
            ++m_progressShift;
        // An unknown or zero size gives a 0 to 0 range, which shows as a busy sweep.
        ProgressBar->setRange(0, expected > 0 ? int(expected >> m_progressShift) : 0);
        ProgressBar->setValue(0);
    };
    // Received bytes are shifted by the same amount so that the value and the maximum stay in
    // step.
    progress.work = [this](qint64 received) { ProgressBar->setValue(int(received >> m_progressShift)); };
    progress.end = [this] {
        if (ProgressBar->maximum() == 0)
            ProgressBar->setMaximum(100); // the size was not announced: the bar stops its busy sweep
        ProgressBar->setValue(0);
    };
    return progress;
}

void UpdateWindow::inform(const QString &text)
{
    // this->text reaches the member function, which the parameter of the same name hides.
    m_dialogs.inform(this, this->text(Messages::Title), text);
}

void UpdateWindow::closeEvent(QCloseEvent *event)
{
    // m_closing is set before the cancel, so every step that checks it after the cancelled call
    // sees the close.
    m_closing = true;
    // Cancelling makes any transfer under way end with a Cancelled error.
    m_http.cancel();
    // The base handler accepts the event, so the window hides.
    QWidget::closeEvent(event);
    // During a run the program ends once the run has started the main program again.
    if (!m_running)
        QCoreApplication::quit();
}

} // namespace Updater
