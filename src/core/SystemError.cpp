// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "core/SystemError.h"

#include <cerrno>
#include <cstring>

namespace Core {

QString systemErrorText(int code)
{
    // Only these errno values have a French text of their own; any other code falls through to the
    // numbered general text after the switch.
    switch (code) {
    case ENOSPC:
        return QStringLiteral("Plus de place sur le périphérique");
    case EDQUOT:
        return QStringLiteral("Quota d'espace disque dépassé");
    case EACCES:
        return QStringLiteral("Permission refusée");
    case EPERM:
        return QStringLiteral("Opération non permise");
    case ENOENT:
        return QStringLiteral("Fichier ou dossier introuvable");
    case EIO:
        return QStringLiteral("Erreur d'entrée/sortie");
    case EROFS:
        return QStringLiteral("Système de fichiers en lecture seule");
    case ENAMETOOLONG:
        return QStringLiteral("Nom de fichier trop long");
    case EEXIST:
        return QStringLiteral("Le fichier existe déjà");
    case ENOTDIR:
        return QStringLiteral("N'est pas un dossier");
    case EISDIR:
        return QStringLiteral("Est un dossier");
    // EMFILE is the limit of the process and ENFILE that of the system; the user is told the same
    // for both.
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Trop de fichiers ouverts");
    case ENOMEM:
        return QStringLiteral("Mémoire insuffisante");
    case EBUSY:
        return QStringLiteral("Périphérique ou ressource occupé");
    // Both codes tell the user the same thing: the device is not there.
    case ENODEV:
    case ENXIO:
        return QStringLiteral("Périphérique absent");
    case EFBIG:
        return QStringLiteral("Fichier trop volumineux");
    case ELOOP:
        return QStringLiteral("Trop de niveaux de liens symboliques");
    case ETIMEDOUT:
        return QStringLiteral("Délai d'attente dépassé");
    case EINVAL:
        return QStringLiteral("Argument invalide");
    default:
        break;
    }
    // Example: code 0 has no case and gives "Erreur système n° 0".
    return QStringLiteral("Erreur système n° %1").arg(code);
}

QString systemErrorOriginal(int code)
{
    // strerror's text is in the C library's locale encoding, hence fromLocal8Bit; the conversion
    // copies it into the QString before a later strerror call can reuse its buffer.
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace Core
