// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/HeaderToolbar.h"

#include <algorithm>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>

#include "core/BuildInfo.h"
#include "ui/ControlRegistry.h"
#include "ui/Icons.h"

namespace Ui {

namespace {

// The size of the pictures, used both for the buttons' icon size and for the pixmap greyed in
// greyed.
constexpr int kPictureSize = 32;
// Shared by makeButton, for the fixed width, and fitCaptions, where captions must fit in 65 pixels
// (73 minus 8).
constexpr int kButtonWidth = 73;

QIcon greyed(const QIcon &coloured, const QWidget &button)
{
    QStyleOption option;
    option.initFrom(&button);
    const QPixmap pixmap = coloured.pixmap(kPictureSize);
    // Grey picture, drawn in colour while the pointer is over the button.
    QIcon icon(button.style()->generatedIconPixmap(QIcon::Disabled, pixmap, &option));
    icon.addPixmap(pixmap, QIcon::Active);
    return icon;
}

} // namespace

HeaderToolbar::HeaderToolbar(ControlRegistry &registry, QWidget *parent)
    : GradientPanel(QPalette::Base, QPalette::Button, parent)
{
    // 62 holds the 51-pixel buttons plus the 5-pixel top and bottom margins (61).
    setFixedHeight(62);
    // Creation follows the names (ours after the design's); the layout below gives the order on screen.
    JvTransparentButton1 =
        makeButton(registry, "JvTransparentButton1", "Réseaux", "Rétablir les connexions réseaux", "network");
    JvTransparentButton2 =
        makeButton(registry, "JvTransparentButton2", "Programmer", "Programmer une sauvegarde", "schedule");
    JvTransparentButton3 =
        makeButton(registry, "JvTransparentButton3", "Historique", "Historique des sauvegardes", "history");
    JvTransparentButton4 =
        makeButton(registry, "JvTransparentButton4", "Liste", "Liste des programmations", "list");
    JvTransparentButton5 =
        makeButton(registry, "JvTransparentButton5", "Configurer", "Configuration des options", "options");
    JvTransparentButton6 = makeButton(registry, "JvTransparentButton6", "Fichiers",
                                      "Fichiers copiés lors de la dernière sauvegarde", "files");
    JvTransparentButton7 =
        makeButton(registry, "JvTransparentButton7", "Mise à jour", "Mise à jour Kestrivane", "update");
    // Kept for the language file's names, out of sight where the package manager updates the program.
    JvTransparentButton7->setVisible(Core::updaterIncluded());
    JvTransparentButton8 = makeButton(registry, "JvTransparentButton8", "Aide", "Aide Kestrivane", "help");
    restoreButton = makeButton(registry, "restoreButton", "Restaurer",
                               "Restaurer des fichiers d'une sauvegarde", "restore");

    // This must come after every button exists, since it measures all their captions.
    fitCaptions();

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 5, 6, 5);
    layout->setSpacing(2);
    // Page buttons go left to right in buttonPages order. Help and then update go to the far
    // right, after the stretch.
    for (QToolButton *button : pageButtons())
        layout->addWidget(button);
    layout->addStretch();
    layout->addWidget(JvTransparentButton8);
    layout->addWidget(JvTransparentButton7);

    // "Historique" starts coloured, the button buttonPages gives to page 0.
    mark(JvTransparentButton3);

    // Every click colours its own button first.
    for (QToolButton *button : buttons())
        connect(button, &QToolButton::clicked, this, [this, button] { mark(button); });
    for (const auto &[button, page] : buttonPages())
        connect(button, &QToolButton::clicked, this, [this, page = page] { emit pageRequested(page); });
    connect(JvTransparentButton8, &QToolButton::clicked, this, &HeaderToolbar::helpRequested);
    connect(JvTransparentButton7, &QToolButton::clicked, this, &HeaderToolbar::updateRequested);
}

void HeaderToolbar::markHelp()
{
    mark(JvTransparentButton8);
}

QToolButton *HeaderToolbar::makeButton(ControlRegistry &registry, const char *name, const char *caption,
                                       const char *hint, const char *picture)
{
    auto *button = registry.make<QToolButton>(this, QString::fromLatin1(name));
    button->setText(QString::fromUtf8(caption));
    button->setToolTip(QString::fromUtf8(hint));
    button->setFixedSize(kButtonWidth, 51);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    // StrongFocus lets the buttons take focus by both tab and click.
    button->setFocusPolicy(Qt::StrongFocus);
    button->setIconSize(QSize(kPictureSize, kPictureSize));
    const QIcon coloured = Icons::named(QString::fromLatin1(picture));
    // Both pictures are made once per button here; mark only swaps between them.
    m_pictures.insert(button, {coloured, greyed(coloured, *button)});
    return button;
}

void HeaderToolbar::fitCaptions()
{
    QFont captionFont = font();
    const auto widest = [&captionFont, this] {
        const QFontMetrics metrics(captionFont);
        int width = 0;
        for (const QToolButton *button : buttons())
            width = std::max(width, metrics.horizontalAdvance(button->text()));
        return width;
    };
    // The font shrinks by half a point until the widest caption fits or the size reaches 6 points;
    // e.g. a 9-point caption too wide is tried at 8.5, then 8. A font sized in pixels reports -1,
    // so the loop does not run.
    while (widest() > kButtonWidth - 8 && captionFont.pointSizeF() > 6)
        captionFont.setPointSizeF(captionFont.pointSizeF() - 0.5);
    // Every button gets the same font, so the captions stay one size even if only one was too
    // wide.
    for (QToolButton *button : buttons())
        button->setFont(captionFont);
}

void HeaderToolbar::mark(QToolButton *button)
{
    // m_coloured remembers the choice for isColoured; a null button leaves every button grey.
    m_coloured = button;
    for (QToolButton *each : buttons()) {
        // makeButton stored pictures for every button, so this lookup always finds an entry.
        const Pictures &pictures = m_pictures[each];
        each->setIcon(each == button ? pictures.coloured : pictures.grey);
    }
}

// Each page button is paired with its page index. Pages 2, 4 and 6 have no button here, and help
// and update are not in the list.
std::array<std::pair<QToolButton *, int>, 7> HeaderToolbar::buttonPages() const
{
    // Left to right, Restaurer last, so that the shortcuts of the design's pages keep their digits.
    return {{{JvTransparentButton3, 0},
             {JvTransparentButton2, 1},
             {JvTransparentButton4, 3},
             {JvTransparentButton1, 5},
             {JvTransparentButton6, 7},
             {JvTransparentButton5, 8},
             {restoreButton, kRestorePageIndex}}};
}

void HeaderToolbar::markPage(int pageIndex)
{
    // The planning step belongs to "Programmer", as the editor does.
    const int shown = pageIndex == 9 ? 1 : pageIndex;
    // For example, markPage(9) looks up 1 and colours "Programmer", while markPage(2) matches
    // nothing and falls through.
    for (const auto &[button, page] : buttonPages()) {
        if (page == shown) {
            mark(button);
            return;
        }
    }
    // With no button for the page, every button goes grey.
    mark(nullptr);
}

QList<QToolButton *> HeaderToolbar::pageButtons() const
{
    QList<QToolButton *> buttons;
    for (const auto &[button, page] : buttonPages())
        buttons.append(button);
    return buttons;
}

bool HeaderToolbar::isColoured(const QToolButton *button) const
{
    // The null check keeps isColoured(nullptr) false even when no button is coloured.
    return button != nullptr && button == m_coloured;
}

QList<QToolButton *> HeaderToolbar::buttons() const
{
    // Every toolbar button, help and update included, in creation order; mark, fitCaptions and the
    // click connections go through this list.
    return {JvTransparentButton1, JvTransparentButton2, JvTransparentButton3,
            JvTransparentButton4, JvTransparentButton5, JvTransparentButton6,
            JvTransparentButton7, JvTransparentButton8, restoreButton};
}

} // namespace Ui
