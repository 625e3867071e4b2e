#pragma once

#include <optional>

#include <QDate>
#include <QWidget>

#include "platform/Pause.h"
#include "updater/HttpClient.h"
#include "updater/UpdateNames.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace Platform {
class Dialogs;
class Shell;
} // namespace Platform

namespace Updater {

class UpdateError;

// The Update window: checks the date announced by the update site against the
// installed program and, when it is newer, stops the program, downloads and
// verifies the signed release, unpacks it and starts the program again.
class TForm1 final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm1)

public:
    // folder: the installation folder, which holds this program and the main one;
    // publicKey: the key releases are signed with, in minisign's form.
    TForm1(const QString &folder, const QString &updateSite, const QByteArray &publicKey,
           Platform::Shell &shell, Platform::Dialogs &dialogs, QWidget *parent = nullptr);

    void RunUpdate();
    // False when the check cannot go on (the page is not a date, or the window was closed).
    bool FetchUpdatePage();
    void ReadLocalDate();
    bool StopMainProgram(const QString &exeName);
    void ExtractArchive();

    QLabel *Label2 = nullptr;            // heading
    QLabel *Label1 = nullptr;            // status text of every step
    QProgressBar *ProgressBar = nullptr; // transfer and extraction progress
    QPushButton *BitBtn1 = nullptr;      // "Mise à jour": runs RunUpdate
    QPushButton *BitBtn2 = nullptr;      // "Quitter"
    QPlainTextEdit *Memo1 = nullptr;     // hidden: the lines of the last page read
    QLabel *Label3 = nullptr;            // hidden: the installed program's date

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    TransferProgress transferProgress();
    // Downloads, verifies and unpacks the release; false when any of it failed.
    bool downloadAndInstall();
    void downloadArchive();
    void verifyArchive();
    void reportFailure(const UpdateError &error, bool downloading);
    void inform(const QString &text);

    const UpdateNames m_names;
    const QByteArray m_publicKey;
    Platform::Shell &m_shell;
    Platform::Dialogs &m_dialogs;
    HttpClient m_http;
    std::optional<QDate> m_remoteDate; // RemoteDate: unset until a page was read
    QDate m_localDate;                 // LocalDate
    bool m_closing = false;            // the user closed the window during a run
    Platform::EventLoopPause m_pause;
    int m_progressShift = 0; // sizes past the bar's range are shown in larger units
};

} // namespace Updater
