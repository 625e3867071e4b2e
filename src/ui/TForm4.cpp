// Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TForm4.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "backup/ProgressMessages.h"
#include "core/FailureRouter.h"
#include "devices/DeviceMessages.h"
#include "ui/ElidedLabel.h"

namespace Ui {

TForm4::TForm4(Devices::PromptLinks links, const Core::FailureRouter &failures, QWidget *parent)
    // A tool window stays out of the taskbar. Where it cannot slide up at the corner, it keeps a
    // frame so that the user can move it.
    : QDialog(parent, Devices::ConnectionPrompt::slides()
                          ? Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                          : Qt::Tool | Qt::WindowStaysOnTopHint)
{
    // A stick plugged in while the user types must not take the keys of the application in use:
    // the prompt shows without taking the focus, and has no default button that Enter would press.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Kestrivane"));
    paintBackground();
    buildControls();
    showTexts(Core::MessageLabels());

    Devices::PromptControls controls;
    controls.window = this;
    controls.Label2 = Label2;
    controls.Label3 = Label3;
    controls.Button1 = Button1;
    controls.Button2 = Button2;
    controls.ProgressBar1 = ProgressBar1;
    controls.ProgressBar2 = ProgressBar2;
    controls.progressText = progressText;
    controls.Timer1 = Timer1;
    controls.mirror = [this](const QStringList &requests) {
        ListBox1->clear();
        ListBox1->addItems(requests);
    };
    m_prompt = std::make_unique<Devices::ConnectionPrompt>(controls, std::move(links));

    connect(Timer1, &QTimer::timeout, this, failures.guard([this] { m_prompt->Timer1Timer(); }));
    connect(Button1, &QPushButton::clicked, this, failures.guard([this] { m_prompt->Button1Click(); }));
    connect(Button1, &QPushButton::clicked, this, &TForm4::backupsAccepted);
    connect(Button2, &QPushButton::clicked, this, failures.guard([this] { m_prompt->Button2Click(); }));
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm4::close);
}

TForm4::~TForm4() = default;

void TForm4::showTexts(const Core::MessageLabels &texts)
{
    Label1->setText(texts.text(Devices::Messages::PromptTitle));
    Label2->setText(texts.text(Devices::Messages::PromptQuestion));
    Label4->setText(texts.text(Devices::Messages::PromptVolume));
    Button1->setText(texts.text(Devices::Messages::PromptYes));
    Button2->setText(texts.text(Devices::Messages::PromptNo));
    // Whole backup first, then the file: as in the main window.
    ProgressBar1->setFormat(texts.text(Backup::ProgressMessages::WholeBar));
    ProgressBar2->setFormat(texts.text(Backup::ProgressMessages::FileBar));
    // The layout grows with the texts of the interface language.
    if (QWidget *content = Label1->parentWidget()) {
        content->resize(content->sizeHint().expandedTo(QSize(208, 173)));
        resize(content->size());
    }
}

void TForm4::paintBackground()
{
    // In the theme's colours, so that its text colours stay readable on it, light theme or dark.
    QPalette colours = palette();
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, colours.color(QPalette::AlternateBase));
    gradient.setColorAt(1, colours.color(QPalette::Base));
    colours.setBrush(QPalette::Window, gradient);
    setPalette(colours);
    setAutoFillBackground(true);
}

void TForm4::buildControls()
{
    // The controls sit in a panel of their full size at the top of the window, which the slide
    // uncovers from the top; the panel grows with the font, and the window with it.
    auto *content = new QWidget(this);
    QFont bold = font();
    bold.setBold(true);
    QPalette highlighted = palette();
    highlighted.setColor(QPalette::WindowText, highlighted.color(QPalette::Highlight));

    Label1 =
        m_registry.make<QLabel>(content, QStringLiteral("Label1"), QStringLiteral("Sauvegarde programmée !"));
    Label1->setFont(bold);
    Label1->setPalette(highlighted);
    SpeedButton1 = m_registry.make<QToolButton>(content, QStringLiteral("SpeedButton1"));
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setToolTip(QStringLiteral("Fermer"));
    Label2 = m_registry.make<QLabel>(content, QStringLiteral("Label2"),
                                     QStringLiteral("Voulez-vous démarrer la sauvegarde ?"));
    Label2->setWordWrap(true);
    Label4 = m_registry.make<QLabel>(content, QStringLiteral("Label4"), QStringLiteral("Sur l'unitée :"));
    Label3 = m_registry.make<ElidedLabel>(content, QStringLiteral("Label3"));
    Label3->setFont(bold);
    Label3->setPalette(highlighted);
    Label3->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Label3->setMinimumWidth(60);
    Button1 = m_registry.make<QPushButton>(content, QStringLiteral("Button1"), QStringLiteral("Oui"));
    Button2 = m_registry.make<QPushButton>(content, QStringLiteral("Button2"), QStringLiteral("Non"));
    for (QPushButton *answer : {Button1, Button2}) {
        answer->setAutoDefault(false);
        answer->setMinimumWidth(75);
    }

    QFont small = font();
    if (small.pointSizeF() > 0)
        small.setPointSizeF(small.pointSizeF() * 0.8);
    Label5 = m_registry.make<ElidedLabel>(content, QStringLiteral("Label5"));
    Label5->setFont(small);
    Label5->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ProgressBar2 = m_registry.make<QProgressBar>(content, QStringLiteral("ProgressBar2"));
    ProgressBar1 = m_registry.make<QProgressBar>(content, QStringLiteral("ProgressBar1"));
    progressText = m_registry.make<ElidedLabel>(content, QStringLiteral("progressText"));
    progressText->setFont(small);
    progressText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    progressText->setMinimumHeight(QFontMetrics(small).height());
    QSizePolicy keptText = progressText->sizePolicy();
    keptText.setRetainSizeWhenHidden(true);
    progressText->setSizePolicy(keptText);
    progressText->hide();
    for (QProgressBar *bar : {ProgressBar1, ProgressBar2}) {
        bar->setAlignment(Qt::AlignCenter);
        bar->setFont(small);
        bar->setMaximumHeight(QFontMetrics(small).height() + 2);
        // Their room is kept while they are hidden, so the window need not grow after "Oui".
        QSizePolicy kept = bar->sizePolicy();
        kept.setRetainSizeWhenHidden(true);
        bar->setSizePolicy(kept);
        bar->hide();
    }
    ListBox1 = m_registry.make<QListWidget>(content, QStringLiteral("ListBox1"));
    ListBox1->hide();

    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(8, 4, 4, 6);
    layout->setSpacing(4);
    auto *title = new QHBoxLayout;
    title->addWidget(Label1, 1, Qt::AlignCenter);
    title->addWidget(SpeedButton1, 0, Qt::AlignTop);
    layout->addLayout(title);
    layout->addSpacing(6);
    layout->addWidget(Label2);
    auto *drive = new QHBoxLayout;
    drive->addWidget(Label4);
    drive->addWidget(Label3, 1);
    layout->addLayout(drive);
    auto *answers = new QHBoxLayout;
    answers->addWidget(Button1);
    answers->addStretch();
    answers->addWidget(Button2);
    answers->setContentsMargins(8, 0, 12, 0);
    layout->addLayout(answers);
    layout->addWidget(Label5);
    layout->addWidget(ProgressBar1);
    layout->addWidget(ProgressBar2);
    layout->addWidget(progressText);

    // Set on each control: under an application style sheet fonts do not pass to children.
    for (QWidget *control : m_registry.controls()) {
        if (!control->testAttribute(Qt::WA_SetFont))
            control->setFont(font());
    }
    content->resize(content->sizeHint().expandedTo(QSize(208, 173)));
    resize(content->size());

    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
}

void TForm4::reject()
{
    close();
}

void TForm4::closeEvent(QCloseEvent *event)
{
    // Not QDialog's own handler, which would reject, and reject closes.
    m_prompt->FormClose();
    event->accept();
}

} // namespace Ui
