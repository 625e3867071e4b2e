#include "ui/TForm4.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include "core/FailureRouter.h"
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
    resize(208, 173);
    paintBackground();
    fitFont();
    buildControls();

    Devices::PromptControls controls;
    controls.window = this;
    controls.Label2 = Label2;
    controls.Label3 = Label3;
    controls.Button1 = Button1;
    controls.Button2 = Button2;
    controls.ProgressBar1 = ProgressBar1;
    controls.ProgressBar2 = ProgressBar2;
    controls.Timer1 = Timer1;
    controls.ListBox1 = ListBox1;
    m_prompt = std::make_unique<Devices::ConnectionPrompt>(controls, std::move(links));

    connect(Timer1, &QTimer::timeout, this, failures.guard([this] { m_prompt->Timer1Timer(); }));
    connect(Button1, &QPushButton::clicked, this, failures.guard([this] { m_prompt->Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, failures.guard([this] { m_prompt->Button2Click(); }));
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm4::close);
}

TForm4::~TForm4() = default;

void TForm4::paintBackground()
{
    // In the theme's colours, so that its text colours stay readable on it, light theme or dark.
    QPalette colours = palette();
    QLinearGradient gradient(0, 0, 0, 173);
    gradient.setColorAt(0, colours.color(QPalette::AlternateBase));
    gradient.setColorAt(1, colours.color(QPalette::Base));
    colours.setBrush(QPalette::Window, gradient);
    setPalette(colours);
    setAutoFillBackground(true);
}

void TForm4::fitFont()
{
    // The window keeps its small design size: the font shrinks until its widest texts fit.
    QFont text = font();
    if (text.pointSizeF() <= 0)
        return;
    for (; text.pointSizeF() > 6; text.setPointSizeF(text.pointSizeF() - 0.5)) {
        QFont bold = text;
        bold.setBold(true);
        if (QFontMetrics(text).horizontalAdvance(QStringLiteral("Voulez-vous démarrer la sauvegarde ?")) <=
                190 &&
            QFontMetrics(bold).horizontalAdvance(QStringLiteral("Sauvegarde programmée !")) <= 150)
            break;
    }
    setFont(text);
}

void TForm4::buildControls()
{
    QFont bold = font();
    bold.setBold(true);
    QPalette highlighted = palette();
    highlighted.setColor(QPalette::WindowText, highlighted.color(QPalette::Highlight));

    Label1 =
        m_registry.make<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Sauvegarde programmée !"));
    Label1->setFont(bold);
    Label1->setPalette(highlighted);
    Label1->move(32, 6);
    SpeedButton1 = m_registry.make<QToolButton>(this, QStringLiteral("SpeedButton1"));
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setToolTip(QStringLiteral("Fermer"));
    SpeedButton1->setGeometry(185, 4, 18, 18);
    Label2 = m_registry.make<QLabel>(this, QStringLiteral("Label2"),
                                     QStringLiteral("Voulez-vous démarrer la sauvegarde ?"));
    Label2->setGeometry(13, 40, 192, 18);
    Label4 = m_registry.make<QLabel>(this, QStringLiteral("Label4"), QStringLiteral("Sur l'unitée :"));
    Label4->move(16, 62);
    Label3 = m_registry.make<ElidedLabel>(this, QStringLiteral("Label3"));
    Label3->setFont(bold);
    Label3->setPalette(highlighted);
    Label3->setGeometry(96, 62, 108, 18);
    Button1 = m_registry.make<QPushButton>(this, QStringLiteral("Button1"), QStringLiteral("Oui"));
    Button1->setGeometry(16, 88, 75, 25);
    Button2 = m_registry.make<QPushButton>(this, QStringLiteral("Button2"), QStringLiteral("Non"));
    Button2->setGeometry(112, 88, 75, 25);
    for (QPushButton *answer : {Button1, Button2})
        answer->setAutoDefault(false);

    QFont small = font();
    if (small.pointSizeF() > 0)
        small.setPointSizeF(small.pointSizeF() * 0.8);
    Label5 = m_registry.make<QLabel>(this, QStringLiteral("Label5"));
    Label5->setFont(small);
    Label5->setGeometry(8, 120, 196, 14);
    ProgressBar2 = m_registry.make<QProgressBar>(this, QStringLiteral("ProgressBar2"));
    ProgressBar2->setGeometry(5, 136, 198, 12);
    ProgressBar1 = m_registry.make<QProgressBar>(this, QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(5, 155, 198, 12);
    for (QProgressBar *bar : {ProgressBar1, ProgressBar2}) {
        bar->setFormat(QStringLiteral("%p %"));
        bar->setAlignment(Qt::AlignCenter);
        bar->setFont(small);
        bar->hide();
    }
    ListBox1 = m_registry.make<QListWidget>(this, QStringLiteral("ListBox1"));
    ListBox1->hide();
    // Set on each control: under an application style sheet fonts do not pass to children.
    for (QWidget *control : m_registry.controls()) {
        if (!control->testAttribute(Qt::WA_SetFont))
            control->setFont(font());
    }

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
