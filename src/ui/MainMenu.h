// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QAction;
class QMainWindow;
class QMenu;

namespace Ui {

// The menus "Fichier" and " ? " of the main window. The window connects the
// items to its commands; items of other subsystems are connected by them.
class MainMenu final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainMenu)

public:
    explicit MainMenu(QMainWindow &window);

    QMenu *Ouvrir1 = nullptr; // "Fichier"
    QAction *OuvrirledossierBrassenlode1 = nullptr;
    QAction *Voirfichiersjournaux1 = nullptr;
    QAction *Viderlhistoriquedessauvegardes1 = nullptr;
    QAction *Supprimerlesfichiersjournaux1 = nullptr;
    QMenu *Langue1 = nullptr; // "Langue"
    QAction *Franais1 = nullptr;
    QAction *English1 = nullptr;
    QAction *Espaol1 = nullptr;
    QAction *Exportertextes1 = nullptr; // the window's texts, for translators
    QAction *Exportertextes2 = nullptr; // the history window's column captions, for translators
    QAction *Rduire2 = nullptr;
    QAction *Arrterlacopie1 = nullptr;
    QAction *Quitter1 = nullptr;
    QMenu *Affichage1 = nullptr; // the pages, filled by the window from its toolbar
    QMenu *N5 = nullptr;         // " ? "
    QAction *Aide1 = nullptr;
    QAction *propos1 = nullptr;
    QAction *Misejour1 = nullptr;
};

} // namespace Ui
