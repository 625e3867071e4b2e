// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <vector>

#include <QByteArray>
#include <QString>

namespace Platform {
class FolderListing;
}

namespace Backup {

// Walks a folder tree and reports, through events, each file whose name
// matches one of the patterns of Filtre and every subfolder it meets. It keeps
// no list of files: each is reported as the listing yields it; only a
// folder's subfolders wait, to be reported after its files. Between entries
// it runs LetEventsRun, which the owner supplies, so the window stays
// responsive and a stop request (Arret) is seen at the next entry.
// Paths are the file system's bytes, so names that are not UTF-8 reach the
// archive as they are; QFile::decodeName gives the text to show.
class TScruteDossier final
{
public:
    using TScruteEvent = std::function<void(TScruteDossier &sender, const QByteArray &Nom)>;
    // A folder that cannot be listed or an entry that cannot be examined
    // (no permission, a path longer than the system allows): its path and the errno.
    using TIllisibleEvent = std::function<void(TScruteDossier &sender, const QByteArray &Nom, int Erreur)>;
    using TNotifyEvent = std::function<void(TScruteDossier &sender)>;

    TScruteDossier() = default;
    TScruteDossier(const TScruteDossier &) = delete;
    TScruteDossier &operator=(const TScruteDossier &) = delete;

    // Runs one whole scan; returns after OnFinExecute. An error raised by a
    // handler leaves at once, without OnFinExecute.
    void Execute();

    // Settings, read after OnExecute has run.
    QString Dossier = QStringLiteral("/");
    QString Filtre = QStringLiteral("*.*"); // patterns separated by ";"
    bool SousDossier = true;
    qint32 MaxPenetration = 10000; // deepest level reported, root = 0; negative: no limit
    // Files whose names begin with "." are told to onHiddenSkipped instead of
    // OnFichier; folders so named are still walked.
    bool skipHidden = false;

    TScruteEvent OnFichier;
    TScruteEvent OnDossier;
    TIllisibleEvent OnIllisible;
    TScruteEvent onHiddenSkipped;
    TNotifyEvent OnCreate; // kept for the window's wiring; never raised
    TNotifyEvent OnExecute;
    TNotifyEvent OnFinExecute;
    std::function<void()> LetEventsRun;

    // State of the scan, written by the scanner; any code may set Arret.
    bool Arret = false;
    QByteArray FichierCourant;
    QByteArray DossierCourant;
    qint32 Taille = 0;       // low 32 bits of the size of the file last reported
    qint64 fileSize = 0;     // its whole size
    quint32 DateFichier = 0; // its last-write time, packed MS-DOS form, local time
    int Profondeur = 0;

private:
    struct Subfolder
    {
        QByteArray name;
        bool link = false;
    };

    void walk(const QByteArray &folder, int level);
    // Reports the files of one folder, one pass over its listing per pattern,
    // and gathers its subfolders.
    void filePass(const QByteArray &folder, Platform::FolderListing &entries,
                  std::vector<Subfolder> &subfolders);
    void reportUnreadable(const QByteArray &path, int error);
    void letEventsRun();
};

} // namespace Backup
