#include "backup/ScruteDossier.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QStringBuilder>
#include <QStringList>

#include "backup/BackupArchive.h"
#include "backup/DosDateTime.h"
#include "backup/Wildcard.h"

namespace Backup {

namespace {

constexpr QChar kSeparator = QLatin1Char('/');

// Every entry but "." and "..", hidden and special ones included, in the order
// the file system gives them.
QDirIterator listing(const QString &folder)
{
    return QDirIterator(folder + kSeparator,
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QString withoutTrailingSeparator(const QString &folder)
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
    DateFichier = 0;
    // "." and ".." in a typed source would give entry names that climb out
    // of the archive.
    walk(WithoutDotComponents(Dossier), 0);
    if (OnFinExecute)
        OnFinExecute(*this);
}

void TScruteDossier::walk(const QString &folder, int level)
{
    if (MaxPenetration >= 0 && level > MaxPenetration)
        return;
    Profondeur = level;
    const QString base = withoutTrailingSeparator(folder);
    filePass(base);

    QDirIterator entries = listing(base);
    while (!Arret && entries.hasNext()) {
        entries.next();
        const QFileInfo entry = entries.fileInfo();
        if (!entry.isDir())
            continue;
        DossierCourant = base + kSeparator + entry.fileName();
        if (OnDossier)
            OnDossier(*this, DossierCourant);
        // A link to a folder is reported but not entered, so a loop of links
        // cannot make the walk endless.
        if (SousDossier && !Arret && !entry.isSymLink()) {
            walk(DossierCourant, level + 1);
            Profondeur = level;
        }
        letEventsRun();
    }
}

void TScruteDossier::filePass(const QString &folder)
{
    const QStringList patterns = Filtre.split(QLatin1Char(';'));
    for (const QString &pattern : patterns) {
        QDirIterator entries = listing(folder);
        while (!Arret && entries.hasNext()) {
            entries.next();
            // Before every entry, matching or not: a narrow filter over a huge
            // folder must not freeze the window.
            letEventsRun();
            const QFileInfo entry = entries.fileInfo();
            if (!MatchesWildcard(pattern, entry.fileName()))
                continue;
            if (entry.isDir() || !OnFichier)
                continue;
            // Built to its exact size: the archive keeps every path until it is written.
            FichierCourant = folder % kSeparator % entry.fileName();
            Taille = static_cast<qint32>(static_cast<quint32>(entry.size()));
            DateFichier = DosDateTime(entry.lastModified());
            OnFichier(*this, FichierCourant);
        }
    }
}

void TScruteDossier::letEventsRun()
{
    if (LetEventsRun)
        LetEventsRun();
}

} // namespace Backup
