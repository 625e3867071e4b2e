// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SecretsNotice.h"

namespace Ui {

namespace {

// As the options page shows them.
QString captionOf(const QString &control)
{
    // Any control name without a caption here comes back unchanged, so an unknown control still
    // shows up in the list under its own name.
    if (control == QLatin1String("mot_passe_zip"))
        return QStringLiteral("Mot de passe pour la compression zip");
    if (control == QLatin1String("mot_de_passe"))
        return QStringLiteral("Mot de passe (messagerie)");
    return control;
}

} // namespace

// The key's notice comes first, then the passwords, separated by a blank line; with both empty the
// result is empty. For example, no key notice and only "mot_passe_zip" gives one paragraph: the
// header, the zip caption and the sentence on refused backups.
QString secretsNotice(const QStringList &unreadableControls, const QString &keyNotice)
{
    QStringList paragraphs;
    if (!keyNotice.isEmpty())
        paragraphs.append(keyNotice);
    if (!unreadableControls.isEmpty()) {
        QString text =
            QStringLiteral("Ces mots de passe enregistrés ne peuvent plus être déchiffrés ; ils restent "
                           "tels quels dans les réglages. Saisissez-les de nouveau dans les Options :");
        for (const QString &control : unreadableControls)
            text += QStringLiteral("\n- ") + captionOf(control);
        // Only the archive password stops the backups, so the warning about refused backups comes
        // with that control alone.
        if (unreadableControls.contains(QLatin1String("mot_passe_zip")))
            text += QStringLiteral(
                "\n\nD'ici là, les sauvegardes sont refusées plutôt qu'écrites sans chiffrement.");
        paragraphs.append(text);
    }
    return paragraphs.join(QStringLiteral("\n\n"));
}

} // namespace Ui
