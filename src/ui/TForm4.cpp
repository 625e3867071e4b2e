#include "ui/TForm4.h"

#include <QApplication>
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
#include "devices/DeviceMessages.h"
#include "ui/ElidedLabel.h"

namespace Ui {

TForm4::TForm4(Devices::PromptLinks links, const Core::FailureRouter &failures, QWidget *parent)
    // Where it cannot slide up at the corner, a small window of its own that the user can move.
    : QDialog(parent, Devices::ConnectionPrompt::slides()
                          ? Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                          : Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Kestrivane"));
    resize(208, 173);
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
    QLinearGradient gradient(0, 0, 0, 173);
    gradient.setColorAt(0, QColor(0xdc, 0xe8, 0xf8));
    gradient.setColorAt(1, Qt::white);
    QPalette colours = palette();
    colours.setBrush(QPalette::Window, gradient);
    setPalette(colours);
    setAutoFillBackground(true);
}

void TForm4::showTexts(const Core::MessageLabels &texts)
{
    Label1->setText(texts.text(Devices::Messages::PromptTitle));
    Label2->setText(texts.text(Devices::Messages::PromptQuestion));
    Label4->setText(texts.text(Devices::Messages::PromptVolume));
    Button1->setText(texts.text(Devices::Messages::PromptYes));
    Button2->setText(texts.text(Devices::Messages::PromptNo));
    fitFont();
}

void TForm4::fitFont()
{
    // The window keeps its small design size: the font shrinks until its widest texts fit.
    QFont text = QApplication::font(this);
    if (text.pointSizeF() > 0) {
        for (; text.pointSizeF() > 6; text.setPointSizeF(text.pointSizeF() - 0.5)) {
            QFont bold = text;
            bold.setBold(true);
            if (QFontMetrics(text).horizontalAdvance(Label2->text()) <= 190 &&
                QFontMetrics(bold).horizontalAdvance(Label1->text()) <= 150)
                break;
        }
    }
    setFont(text);
    QFont bold = text;
    bold.setBold(true);
    QFont small = text;
    if (small.pointSizeF() > 0)
        small.setPointSizeF(small.pointSizeF() * 0.8);
    // Set on each control: under an application style sheet fonts do not pass to children.
    for (QWidget *control : m_registry.controls())
        control->setFont(text);
    for (QWidget *control : std::initializer_list<QWidget *>{Label1, Label3})
        control->setFont(bold);
    for (QWidget *control : std::initializer_list<QWidget *>{Label5, ProgressBar1, ProgressBar2})
        control->setFont(small);
    Label1->adjustSize();
    // The volume's name starts where the caption before it ends.
    Label4->adjustSize();
    const int volumeLeft = Label4->x() + Label4->width() + 4;
    Label3->setGeometry(volumeLeft, 62, 204 - volumeLeft, 18);
}

void TForm4::buildControls()
{
    QPalette highlighted = palette();
    highlighted.setColor(QPalette::WindowText, highlighted.color(QPalette::Highlight));

    Label1 = m_registry.make<QLabel>(this, QStringLiteral("Label1"));
    Label1->setPalette(highlighted);
    Label1->move(32, 6);
    SpeedButton1 = m_registry.make<QToolButton>(this, QStringLiteral("SpeedButton1"));
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setGeometry(185, 4, 18, 18);
    Label2 = m_registry.make<QLabel>(this, QStringLiteral("Label2"));
    Label2->setGeometry(13, 40, 192, 18);
    Label4 = m_registry.make<QLabel>(this, QStringLiteral("Label4"));
    Label4->move(16, 62);
    Label3 = m_registry.make<ElidedLabel>(this, QStringLiteral("Label3"));
    Label3->setPalette(highlighted);
    Button1 = m_registry.make<QPushButton>(this, QStringLiteral("Button1"));
    Button1->setGeometry(16, 88, 75, 25);
    Button1->setDefault(true);
    Button2 = m_registry.make<QPushButton>(this, QStringLiteral("Button2"));
    Button2->setGeometry(112, 88, 75, 25);

    Label5 = m_registry.make<QLabel>(this, QStringLiteral("Label5"));
    Label5->setGeometry(8, 120, 196, 14);
    ProgressBar2 = m_registry.make<QProgressBar>(this, QStringLiteral("ProgressBar2"));
    ProgressBar2->setGeometry(5, 136, 198, 12);
    ProgressBar1 = m_registry.make<QProgressBar>(this, QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(5, 155, 198, 12);
    for (QProgressBar *bar : {ProgressBar1, ProgressBar2}) {
        bar->setFormat(QStringLiteral("%p %"));
        bar->setAlignment(Qt::AlignCenter);
        bar->hide();
    }
    ListBox1 = m_registry.make<QListWidget>(this, QStringLiteral("ListBox1"));
    ListBox1->hide();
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
