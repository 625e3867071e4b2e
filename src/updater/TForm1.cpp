/*
 * Runs one update pass from a single window. RunUpdate checks that the main program exists and
 * that its folder is writable. It then reads the update page, whose first line is a release date,
 * and compares that date with the day the installed executable was last modified. When the remote
 * date is later, it asks the running program to end, downloads the archive, fetches and checks its
 * signature, unpacks the archive into the installation folder, restarts the program, deletes the
 * archive and closes. Steps fail by throwing UpdateError, which reportFailure and
 * Texts::verificationFailure turn into French messages. Closing the window sets m_closing and
 * cancels the HTTP client, so later failures end silently.
 */
#include "updater/TForm1.h"

#include <climits>

#include <QCloseEvent>
#include <QCoreApplication>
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

#include "platform/Dialogs.h"
#include "platform/RunningPrograms.h"
#include "platform/Shell.h"
#include "updater/ReleaseArchive.h"
#include "updater/ReleaseSignature.h"
#include "updater/UpdateError.h"
#include "updater/UpdatePage.h"

// The pictures are compiled into the static window library, whose resources the
// linker would otherwise leave out of the program.
static void loadUpdaterResources()
{
    // Takes the resource file's base name and must run before any ":/updater/..." path is opened,
    // which is why buildControls calls it first.
    Q_INIT_RESOURCE(updater);
}

namespace Updater {

namespace {

// Every text of the window, in one place.
namespace Texts {

const QString kTitle = QStringLiteral("Mise à jour");
// kTitle serves both as the update button's text and as the title of every dialog opened by
// inform.
const QString kQuit = QStringLiteral("Quitter");

QString heading(const QString &product)
{
    return QStringLiteral("Mise à jour ") + product;
}
QString hint(const QString &product)
{
    return QStringLiteral("Recherchez maintenant une nouvelle version de ") + product;
}
QString invitation(const QString &product)
{
    // The newline puts the button instruction on a second line of Label1, whose minimum height
    // leaves room for three lines.
    return QStringLiteral("Pour rechercher une nouvelle version de ") + product +
           QStringLiteral("\nVeuillez cliquer sur le bouton \"Mise à jour\".");
}
QString missingProgram(const QString &exeName)
{
    return QStringLiteral("La mise à jour, ne trouve pas le fichier d'origine\n") + exeName +
           QStringLiteral(" sur votre ordinateur.");
}
QString systemWide(const QString &product)
{
    return product +
           QStringLiteral(
               " est installé pour tout le système : mettez-le à jour avec le gestionnaire de paquets.");
}
QString noNewVersion(const QString &product)
{
    return QStringLiteral("Aucune nouvelle version de ") + product +
           QStringLiteral("\nn'est disponible sur internet.");
}
const QString kNoAnswer = QStringLiteral("Pas de réponse, essayez de nouveau dans un moment");
QString notADate(const QString &line)
{
    return QStringLiteral("'%1' n'est pas une date correcte").arg(line);
}
QString downloading(const QString &product)
{
    return QStringLiteral("Téléchargement des mises à jour ") + product + QLatin1Char('.');
}
QString installing(const QString &product)
{
    return QStringLiteral("Installation de la mise à jour ") + product + QLatin1Char('.');
}
QString installed(const QString &product)
{
    return QStringLiteral("Mise à jour de ") + product + QStringLiteral(" terminée.");
}
QString finished(const QString &product)
{
    return QStringLiteral("La mise à jour de ") + product + QStringLiteral(" est terminée et installée.\n") +
           product + QStringLiteral(" à été redémarré automatiquement.");
}
QString downloadError(const QString &detail)
{
    return QStringLiteral("Erreur durant le téléchargement : %1").arg(detail);
}
QString unknownError(const QString &detail)
{
    return QStringLiteral("Erreur inconnue : %1").arg(detail);
}
const QString kNotInstalled = QStringLiteral("\nLa mise à jour n'est pas installée.");

// Words the failures that follow a completed download. Every case but InstallFailed adds
// kNotInstalled on a line of its own. File and Cancelled have no text here, and NoVersion is not
// listed, so all three reach unknownError with the error's detail.
QString verificationFailure(const UpdateError &error)
{
    using Kind = UpdateError::Kind;
    switch (error.kind()) {
    case Kind::Transfer:
        // Transfer reaches this switch only from verifyArchive's fetch of the signature, so here
        // it means the signature file could not be fetched.
        return QStringLiteral("La signature de la mise à jour est introuvable sur le site : %1.")
                   .arg(error.detail()) +
               kNotInstalled;
    case Kind::NoPublicKey:
        return QStringLiteral("Ce programme ne contient pas de clé valable pour vérifier les mises à jour.") +
               kNotInstalled;
    case Kind::SignatureMalformed:
        return QStringLiteral("La signature de la mise à jour est illisible.") + kNotInstalled;
    case Kind::SignatureWrong:
        return QStringLiteral("La signature ne correspond pas à l'archive de mise à jour : l'archive a été "
                              "modifiée ou ne vient pas de l'éditeur.") +
               kNotInstalled;
    case Kind::ArchiveUnreadable:
        return QStringLiteral("L'archive de mise à jour est illisible : %1.").arg(error.detail()) +
               kNotInstalled;
    case Kind::EntryRefused:
        return QStringLiteral("L'archive de mise à jour contient un nom de fichier refusé : %1.")
                   .arg(error.detail()) +
               kNotInstalled;
    case Kind::InstallFailed:
        return QStringLiteral("Erreur durant l'installation : %1.").arg(error.detail());
    case Kind::File:
    case Kind::Cancelled:
        break;
    }
    return unknownError(error.detail());
}

} // namespace Texts

// How long each install status text stays up before the next step starts.
constexpr int kStepPauseMs = 300;
// StopMainProgram polls every kStopPollMs for at most kStopWaitMs, which is up to 300 checks.
constexpr int kStopWaitMs = 15000;
constexpr int kStopPollMs = 50;

} // namespace

// Shell and Dialogs are held by reference and must outlive the window; the folder and site are
// turned into UpdateNames once and never change.
TForm1::TForm1(const QString &folder, const QString &updateSite, const QByteArray &publicKey,
               Platform::Shell &shell, Platform::Dialogs &dialogs, QWidget *parent)
    : QWidget(parent)
    , m_names(UpdateNames::forInstallation(folder, updateSite))
    , m_publicKey(publicKey)
    , m_shell(shell)
    , m_dialogs(dialogs)
{
    buildControls();
    connect(BitBtn1, &QPushButton::clicked, this, &TForm1::RunUpdate);
    // close() passes through closeEvent, so this button also cancels a transfer that is in
    // progress.
    connect(BitBtn2, &QPushButton::clicked, this, &QWidget::close);
}

void TForm1::buildControls()
{
    loadUpdaterResources();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(Texts::heading(m_names.ProductName));
    setWindowIcon(QIcon(QStringLiteral(":/updater/kestrivane.png")));
    setFixedSize(460, 210);

    Label2 = new QLabel(Texts::heading(m_names.ProductName), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont headingFont = Label2->font();
    // The heading is 1.4 times the default size, so a 9 pt font becomes 12.6 pt.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    headingFont.setBold(true);
    Label2->setFont(headingFont);

    Label1 = new QLabel(Texts::invitation(m_names.ProductName), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setMinimumHeight(Label1->fontMetrics().lineSpacing() * 3);

    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);

    BitBtn1 = new QPushButton(QIcon(QStringLiteral(":/updater/update.png")), Texts::kTitle, this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setToolTip(Texts::hint(m_names.ProductName));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QIcon(QStringLiteral(":/updater/quit.png")), Texts::kQuit, this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    // Memo1 and Label3 are never added to the layout: they only hold the last page's lines and the
    // local date.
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
    layout->addWidget(Label1, 1);
    layout->addWidget(ProgressBar);
    layout->addLayout(buttons);
}

void TForm1::RunUpdate()
{
    // The button stays disabled for the rest of the run. Only the no-new-version path and the end
    // of the run enable it again; the two early returns below do not.
    BitBtn1->setEnabled(false);
    if (!QFileInfo::exists(m_names.targetExePath())) {
        Label1->setText(Texts::missingProgram(m_names.TargetExeName));
        return;
    }
    // A system-wide installation belongs to the package manager: say so before anything is stopped.
    if (!QFileInfo(m_names.folder).isWritable()) {
        Label1->setText(Texts::systemWide(m_names.ProductName));
        return;
    }
    // Returns false only for a cancelled transfer or a first line that is not a date. Any other
    // transfer failure returns true with m_remoteDate unset, which sends the check to the
    // no-new-version text below.
    if (!FetchUpdatePage())
        return;
    ReadLocalDate();
    // Equal dates count as not newer, so a release dated the same day the executable was modified
    // is skipped.
    if (!m_remoteDate || *m_remoteDate <= m_localDate) {
        Label1->setText(Texts::noNewVersion(m_names.ProductName));
        BitBtn1->setEnabled(true);
        return;
    }

    // The download goes ahead whether the program was not running, refused to end, or was still
    // running after the wait.
    StopMainProgram(m_names.TargetExeName);
    Label1->setText(Texts::downloading(m_names.ProductName));
    const bool installed = downloadAndInstall();
    // The program is restarted and the archive deleted whether the installation succeeded or
    // failed.
    m_shell.startDetached(m_names.targetExePath(), {});
    QFile::remove(m_names.ArchivePath);
    BitBtn1->setEnabled(true);
    // The final message is skipped after a failure, which already produced its own message, or
    // when the user closed the window.
    if (installed && !m_closing)
        inform(Texts::finished(m_names.ProductName));
    close();
}

bool TForm1::FetchUpdatePage()
{
    QByteArray page;
    try {
        page = m_http.get(m_names.UpdatePageUrl, transferProgress());
    } catch (const UpdateError &error) {
        // Cancelled means the window is closing, so the check stops without any message.
        if (error.kind() == UpdateError::Kind::Cancelled)
            return false;
        Label1->setText(Texts::noNewVersion(m_names.ProductName));
        return true;
    }
    const QStringList lines = LoadMemoFromMemoryStream(page);
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
    const QString first = lines.first();
    // Only the first line is used: a blank line or "0" means the site gave no date to compare.
    if (first.trimmed().isEmpty() || first == QStringLiteral("0")) {
        Memo1->clear();
        Label1->setText(Texts::kNoAnswer);
        return true;
    }
    // The date is parsed with the system locale, the same locale Label3 uses to display the local
    // date.
    const std::optional<QDate> date = readReleaseDate(first, QLocale::system());
    if (!date) {
        // A date that cannot be read stops the run and leaves the button disabled.
        inform(Texts::notADate(first));
        return false;
    }
    m_remoteDate = *date;
    return true;
}

void TForm1::ReadLocalDate()
{
    const QFileInfo program(m_names.targetExePath());
    if (!program.exists()) {
        Label1->setText(Texts::missingProgram(m_names.TargetExeName));
        return;
    }
    // Only the day of the executable's modification time is kept, which matches the day
    // granularity of the remote date.
    m_localDate = program.lastModified().date();
    Label3->setText(QLocale::system().toString(m_localDate, QLocale::ShortFormat));
}

bool TForm1::StopMainProgram(const QString &exeName)
{
    // The lookup is given the full path inside the installation folder, not just the file name.
    const std::optional<qint64> pid =
        Platform::RunningPrograms::find(m_names.folder + QLatin1Char('/') + exeName);
    // Returns false without waiting when no matching process is found or when askToEnd fails.
    if (!pid || !Platform::RunningPrograms::askToEnd(*pid))
        return false;
    // The program saves its settings on its way out; its files are replaced only once it is gone.
    for (int waited = 0; waited < kStopWaitMs && !Platform::RunningPrograms::hasEnded(*pid);
         waited += kStopPollMs)
        m_pause.wait(std::chrono::milliseconds(kStopPollMs));
    // Reached both when the program ended and when the 15 s limit ran out. A program that ends
    // after 1 s exits the loop after about 20 polls.
    return true;
}

bool TForm1::downloadAndInstall()
{
    // Failures here are reported with downloading=true, so Transfer gets the download-error text
    // and every other kind gets unknownError. A plain std::exception is wrapped as a File error
    // carrying its what() text.
    try {
        downloadArchive();
    } catch (const UpdateError &error) {
        reportFailure(error, true);
        return false;
    } catch (const std::exception &error) {
        reportFailure(UpdateError(UpdateError::Kind::File, QString::fromLocal8Bit(error.what())), true);
        return false;
    }
    try {
        // The signature is checked before ExtractArchive runs, so an archive that fails the check
        // is never unpacked.
        verifyArchive();
        Label1->setText(Texts::installing(m_names.ProductName));
        m_pause.wait(std::chrono::milliseconds(kStepPauseMs));
        ExtractArchive();
        Label1->setText(Texts::installed(m_names.ProductName));
        m_pause.wait(std::chrono::milliseconds(kStepPauseMs));
        return true;
    } catch (const UpdateError &error) {
        reportFailure(error, false);
        return false;
    }
}

void TForm1::downloadArchive()
{
    QFile archive(m_names.ArchivePath);
    // Truncate discards any archive left behind by an earlier run.
    if (!archive.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw UpdateError(UpdateError::Kind::File, archive.errorString());
    m_http.download(m_names.ArchiveUrl, archive, transferProgress());
    // flush reports write errors such as a full disk. The file closes when archive goes out of
    // scope, before verifyArchive reads it by path.
    if (!archive.flush())
        throw UpdateError(UpdateError::Kind::File, archive.errorString());
}

void TForm1::verifyArchive()
{
    // The signature is fetched without progress callbacks, so the bar is left untouched during
    // this fetch.
    const QByteArray signature = m_http.get(m_names.SignatureUrl);
    verifyReleaseSignature(m_names.ArchivePath, signature, m_publicKey);
}

void TForm1::ExtractArchive()
{
    ProgressBar->setRange(0, 100);
    // The callback processes events on each call, so the window keeps repainting and can be closed
    // while files are unpacked.
    installRelease(m_names.ArchivePath, m_names.folder, [this](int percent) {
        ProgressBar->setValue(percent);
        QCoreApplication::processEvents();
    });
    ProgressBar->setValue(0);
}

void TForm1::reportFailure(const UpdateError &error, bool downloading)
{
    // A window closed by the user ends the run quietly.
    if (m_closing || error.kind() == UpdateError::Kind::Cancelled)
        return;
    // Transfer gets a wording of its own only during the download; later failures are worded by
    // kind in verificationFailure.
    if (downloading)
        inform(error.kind() == UpdateError::Kind::Transfer ? Texts::downloadError(error.detail())
                                                           : Texts::unknownError(error.detail()));
    else
        inform(Texts::verificationFailure(error));
}

TransferProgress TForm1::transferProgress()
{
    TransferProgress progress;
    // Picks the smallest shift that brings the size under INT_MAX. For 5,000,000,000 bytes: a
    // shift of 1 gives 2,500,000,000, still too large, and a shift of 2 gives 1,250,000,000. A
    // size of zero or less yields the range 0..0, which Qt shows as a busy bar.
    progress.begin = [this](qint64 expected) {
        m_progressShift = 0;
        while ((expected >> m_progressShift) > INT_MAX)
            ++m_progressShift;
        ProgressBar->setRange(0, expected > 0 ? int(expected >> m_progressShift) : 0);
        ProgressBar->setValue(0);
    };
    // Received bytes use the same shift as the range, so the bar fills in step with it.
    progress.work = [this](qint64 received) { ProgressBar->setValue(int(received >> m_progressShift)); };
    progress.end = [this] {
        if (ProgressBar->maximum() == 0)
            ProgressBar->setMaximum(100); // the size was not announced: the bar stops its busy sweep
        ProgressBar->setValue(0);
    };
    return progress;
}

void TForm1::inform(const QString &text)
{
    m_dialogs.inform(this, Texts::kTitle, text);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // The flag is set before cancel so that the failure thrown by the interrupted transfer is
    // dropped by reportFailure.
    m_closing = true;
    m_http.cancel();
    QWidget::closeEvent(event);
}

} // namespace Updater
