// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "backup/ScruteDossier.h"

#include <cerrno>
#include <sys/stat.h>

#include <QDateTime>
#include <QFile>
#include <QStringList>

#include "backup/DosDateTime.h"
#include "backup/Wildcard.h"
#include "core/ArchiveName.h"
#include "platform/Folder.h"

namespace Backup {

namespace {

constexpr char kSeparator = '/';

QByteArray withoutTrailingSeparator(const QByteArray &folder)
{
    return folder.endsWith(kSeparator) ? folder.chopped(1) : folder;
}

} // namespace

void TScruteDossier::Execute()
{
    if (OnExecute)
        OnExecute(*this);
    Arret = false;
    FichierCourant.clear();
    DossierCourant.clear();
    Taille = 0;
    fileSize = 0;
    DateFichier = 0;
    // "." and ".." in a typed source would give entry names that climb out
    // of the archive.
    walk(QFile::encodeName(Core::withoutDotComponents(Dossier)), 0);
    if (OnFinExecute)
        OnFinExecute(*this);
}

void TScruteDossier::walk(const QByteArray &folder, int level)
{
    if (MaxPenetration >= 0 && level > MaxPenetration)
        return;
    Profondeur = level;
    const QByteArray base = withoutTrailingSeparator(folder);
    std::vector<Subfolder> subfolders;
    {
        Platform::FolderListing entries(base.isEmpty() ? QByteArray(1, kSeparator) : base);
        // A folder that is gone has nothing to report; one that is there but
        // cannot be read would lose its files without a word.
        if (entries.error() != 0) {
            if (entries.error() != ENOENT && entries.error() != ENOTDIR)
                reportUnreadable(base, entries.error());
            return;
        }
        filePass(base, entries, subfolders);
    }

    for (const Subfolder &subfolder : subfolders) {
        if (Arret)
            break;
        DossierCourant = base + kSeparator + subfolder.name;
        if (OnDossier)
            OnDossier(*this, DossierCourant);
        // A link to a folder is reported but not entered, so a loop of links
        // cannot make the walk endless.
        if (SousDossier && !Arret && !subfolder.link) {
            walk(DossierCourant, level + 1);
            Profondeur = level;
        }
        letEventsRun();
    }
}

void TScruteDossier::filePass(const QByteArray &folder, Platform::FolderListing &entries,
                              std::vector<Subfolder> &subfolders)
{
    const QStringList patterns = Filtre.split(QLatin1Char(';'));
    for (qsizetype pass = 0; pass < patterns.size(); ++pass) {
        if (pass > 0)
            entries.rewind();
        QByteArray name;
        unsigned char type = DT_UNKNOWN;
        while (!Arret && entries.next(name, type)) {
            // Before every entry, matching or not: a narrow filter over a huge
            // folder must not freeze the window.
            letEventsRun();
            // The listing's type spares a system call where it is known;
            // links and unknown types are examined, once.
            struct stat info = {};
            int error = 0;
            const bool examined = type == DT_UNKNOWN || type == DT_LNK;
            if (examined && !entries.statusOf(name, info))
                error = errno;
            // The subfolders, met on the first pass, are kept for after the
            // files, so the folder is read only once per pattern.
            if (type == DT_DIR || (examined && error == 0 && S_ISDIR(info.st_mode))) {
                if (pass == 0)
                    subfolders.push_back({name, type == DT_LNK});
                continue;
            }
            if (!matchesWildcard(patterns[pass], QFile::decodeName(name)) || !OnFichier)
                continue;
            const QByteArray path = folder + kSeparator + name;
            if (skipHidden && name.startsWith('.')) {
                if (onHiddenSkipped)
                    onHiddenSkipped(*this, path);
                continue;
            }
            if (!examined && !entries.statusOf(name, info))
                error = errno;
            if (error != 0) {
                struct stat link = {};
                // A link to nothing is reported as the file it names; the
                // archive leaves it out. A file gone meanwhile is no file.
                if (!entries.statusOf(name, link, false)) {
                    if (errno != ENOENT)
                        reportUnreadable(path, errno);
                    continue;
                }
                if (error != ENOENT) {
                    reportUnreadable(path, error);
                    continue;
                }
            } else if (S_ISDIR(info.st_mode)) {
                continue; // became a folder meanwhile
            }
            FichierCourant = path;
            Taille = static_cast<qint32>(static_cast<quint32>(info.st_size));
            fileSize = info.st_size;
            DateFichier = dosDateTime(info.st_mtime);
            OnFichier(*this, FichierCourant);
        }
    }
}

void TScruteDossier::reportUnreadable(const QByteArray &path, int error)
{
    if (OnIllisible)
        OnIllisible(*this, path, error);
}

void TScruteDossier::letEventsRun()
{
    if (LetEventsRun)
        LetEventsRun();
}

} // namespace Backup
