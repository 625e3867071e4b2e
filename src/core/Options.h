// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QString>

namespace Core {

// The options as the logic reads them: a copy of the options page taken when it is needed, so a
// box ticked now counts from the next reading on. The page's controls stay the saved state; the
// names in the comments are theirs.
struct Options
{
    // The day's log file (CheckBox_12).
    bool logFile = false;

    // The alerts of an error.
    bool soundOnError = false;  // CheckBox_13
    QString wavFile;            // on_equeued; empty: the beep
    bool windowOnError = false; // CheckBox_14
    bool mailOnError = false;   // CheckBox_16
    QString smtpServer;         // Smtp_qv, "host" or "host:port"
    QString mailSender;         // Email_v
    QString mailRecipient;      // Email_D
    QString mailSubject;        // Sujet_qv
    QString mailText;           // Message_qv: lines added to the body
    QString smtpLogin;          // user_name, optional
    QString smtpPassword;       // mot_de_passe, optional
    bool notifyDone = false;    // CheckBox_notification: a device's backups are done

    // The archives.
    bool updateArchives = false;    // CheckBox_jour
    bool compression1 = false;      // compression_1
    bool compression2 = false;      // compression_2
    bool compression3 = false;      // compression_3
    QString archivePassword;        // mot_passe_zip
    bool classicEncryption = false; // chiffrement_classique: PKWARE, else AES-256
    // The stored archive password cannot be decrypted and has not been typed again: an empty
    // archivePassword then means a lost key, not "no password".
    bool archivePasswordUnreadable = false;
    bool checkArchive = false; // verif_archive: read back before it counts
    int versionsKept = 0;      // versions_zip
    bool hiddenFiles = false;  // fichiers_caches

    bool clock = false;        // CheckBox_horloge: planned lines run by the clock
    bool offerRemoval = false; // supp_peri: the safe removal offered once a device's backups end
    bool purgeLogs = false;    // CheckBox_15: old log files are deleted
    int logDaysKept = 0;       // SpinEdit_1
};

// Where a subsystem reads the options when it needs them.
using OptionsSource = std::function<Options()>;

} // namespace Core
