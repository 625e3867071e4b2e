// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TAboutBox.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/BuildInfo.h"
#include "platform/Shell.h"
#include "ui/GradientPanel.h"
#include "ui/Icons.h"
#include "ui/WindowMessages.h"

namespace Ui {

TAboutBox::TAboutBox(Platform::Shell &shell, QWidget *parent)
    : QDialog(parent)
    , m_shell(shell)
{
    setObjectName(QStringLiteral("AboutBox"));
    // The size is fixed from the start, so rect() is already final when showBox centres the box.
    setFixedSize(468, 353);
    setModal(false);

    // A 112-pixel strip on the left holds the program icon at 96 pixels, pinned to the top by the
    // stretch below it.
    auto *picture = new GradientPanel(QPalette::Highlight, QPalette::Dark, this);
    picture->setFixedWidth(112);
    ProgramIcon = new QLabel(picture);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setPixmap(Icons::program().pixmap(96));
    auto *pictureLayout = new QVBoxLayout(picture);
    pictureLayout->addWidget(ProgramIcon, 0, Qt::AlignHCenter | Qt::AlignTop);
    pictureLayout->addStretch();

    ProductName = new QLabel(QStringLiteral("Kestrivane"), this);
    ProductName->setObjectName(QStringLiteral("ProductName"));
    QFont bold = ProductName->font();
    bold.setBold(true);
    // 1.6 times the label's usual size: a 10 pt font becomes 16 pt.
    bold.setPointSizeF(bold.pointSizeF() * 1.6);
    ProductName->setFont(bold);

    Version = new QLabel(versionText(), this);
    Version->setObjectName(QStringLiteral("Version"));

    Copyright = new QLabel(QStringLiteral("Copyright © 2026 les auteurs de Kestrivane. Logiciel libre sous "
                                          "licence GNU GPL version 3 ou ultérieure, fourni sans aucune "
                                          "garantie."),
                           this);
    Copyright->setObjectName(QStringLiteral("Copyright"));
    Copyright->setWordWrap(true);

    Comments = new QPlainTextEdit(this);
    Comments->setObjectName(QStringLiteral("Comments"));
    Comments->setReadOnly(true);
    Comments->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QFont small = Comments->font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    Comments->setFont(small);

    // The label's text is the address itself, and eventFilter opens exactly that text, so the
    // shown link and the opened page cannot differ.
    LinkLabel = new QLabel(productPageUrl(), this);
    LinkLabel->setObjectName(QStringLiteral("LinkLabel"));
    QFont link = LinkLabel->font();
    link.setBold(true);
    link.setUnderline(true);
    LinkLabel->setFont(link);
    LinkLabel->setCursor(Qt::PointingHandCursor);
    LinkLabel->setForegroundRole(QPalette::Link);
    LinkLabel->installEventFilter(this);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    auto *text = new QVBoxLayout;
    text->setContentsMargins(16, 16, 16, 12);
    text->addWidget(ProductName);
    text->addWidget(Version);
    text->addWidget(Copyright);
    text->addSpacing(8);
    // Stretch factor 1: the comments box takes whatever height the other rows leave.
    text->addWidget(Comments, 1);
    text->addSpacing(4);
    text->addWidget(LinkLabel);
    text->addSpacing(8);
    text->addWidget(OKButton, 0, Qt::AlignRight);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(picture);
    layout->addLayout(text, 1);
    // Fills the title and comments from a default MessageLabels until the caller passes the labels
    // of the interface language.
    showTexts(Core::MessageLabels());
}

void TAboutBox::showTexts(const Core::MessageLabels &texts)
{
    setWindowTitle(texts.text(WindowMessages::AboutTitle));
    // The purpose and media paragraphs are kept apart by one blank line.
    Comments->setPlainText(texts.text(WindowMessages::AboutPurpose) + QStringLiteral("\n\n") +
                           texts.text(WindowMessages::AboutMedia));
}

void TAboutBox::showBox()
{
    // Puts the box's centre on the centre of the primary screen's free area. With 1920×1040 free
    // at 0,0 and a 468×353 box, QRect centres of (959,519) and (233,176) give a top-left of
    // (726,343). Without a primary screen, the box stays where it was.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    // Raised and activated as well, so a box already open behind the main window comes to the
    // front again.
    raise();
    activateWindow();
}

bool TAboutBox::eventFilter(QObject *watched, QEvent *event)
{
    // Any mouse button released over the link opens it. The event still goes on to the base class,
    // so the label handles it as usual.
    if (watched == LinkLabel && event->type() == QEvent::MouseButtonRelease)
        m_shell.open(LinkLabel->text());
    return QDialog::eventFilter(watched, event);
}

QString TAboutBox::productPageUrl()
{
    // Fixed when the program is built, so each build opens its own product page.
    return QString::fromUtf8(KESTRIVANE_PRODUCT_PAGE_URL);
}

QString TAboutBox::versionText()
{
    return QStringLiteral("Version ") + Core::programVersion();
}

} // namespace Ui
