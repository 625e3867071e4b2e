// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QDate>
#include <QVersionNumber>
#include <QWidget>

#include "core/MessageLabels.h"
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

// The Update window: reads the update site's page and the signature of the
// release it announces; when the signed version is newer than this build, it
// stops the program (asking first when a backup is under way), downloads and
// verifies the release, unpacks it and starts the program again. The design
// calls it Form1, the name its object and its settings' section keep.
class UpdateWindow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UpdateWindow)

public:
    // folder: the installation folder, which holds this program and the main one;
    // publicKey: the key releases are signed with, in minisign's form; texts: the words of the
    // window and its messages, French without them.
    UpdateWindow(const QString &folder, const QString &updateSite, const QByteArray &publicKey,
                 Platform::Shell &shell, Platform::Dialogs &dialogs, Core::MessageLabels texts = {},
                 QWidget *parent = nullptr);

    void RunUpdate();
    // False when the check cannot go on (site not reached, page not a date, window closed).
    bool FetchUpdatePage();
    // Reads the published signature: true when the version it vouches for is newer than this build.
    bool checkSignedVersion();
    // Asks the running program to end and waits until it is gone; false when it still runs.
    bool StopMainProgram(const QString &exeName);
    void ExtractArchive();

    QLabel *Label2 = nullptr;            // heading
    QLabel *Label1 = nullptr;            // status text of every step
    QProgressBar *ProgressBar = nullptr; // transfer and extraction progress
    QPushButton *BitBtn1 = nullptr;      // "Mise à jour": runs RunUpdate
    QPushButton *BitBtn2 = nullptr;      // "Quitter"
    QPlainTextEdit *Memo1 = nullptr;     // hidden: the lines of the last page read
    QLabel *Label3 = nullptr;            // hidden: the installed version

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void checkAndInstall();
    static QVersionNumber installedVersion();
    // Asks whether a running backup may be stopped, or waits for the backups to end; false when the
    // user gave up the update.
    bool waitForBackups();
    TransferProgress transferProgress();
    // Downloads, verifies and unpacks the release; false when any of it failed.
    bool downloadAndInstall();
    void downloadArchive();
    void verifyArchive();
    void reportFailure(const UpdateError &error, bool downloading);
    void inform(const QString &text);
    QString text(const Core::Message &message) const;
    static QString lines(const QStringList &lines);
    QString noNewVersion() const;
    QString verificationFailure(const UpdateError &error) const;

    const UpdateNames m_names;
    const Core::MessageLabels m_texts;
    const QByteArray m_publicKey;
    Platform::Shell &m_shell;
    Platform::Dialogs &m_dialogs;
    HttpClient m_http;
    std::optional<QDate> m_remoteDate; // RemoteDate: unset until a page was read
    QByteArray m_signature;            // the release's signature, read before the archive
    bool m_running = false;            // RunUpdate is under way
    bool m_closing = false;            // the user closed the window
    Platform::EventLoopPause m_pause;
    int m_progressShift = 0; // sizes past the bar's range are shown in larger units
};

} // namespace Updater
