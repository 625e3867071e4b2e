#pragma once

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QScrollArea;
class QSpinBox;

namespace Ui {

class ControlRegistry;

// Page TabSheet9: the options the settings store keeps, in the scroll box
// ScrollBox3. Controls are created in the order they are written to serie.ini.
class OptionsPage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OptionsPage)

public:
    OptionsPage(ControlRegistry &registry, QWidget *parent);

    QScrollArea *ScrollBox3 = nullptr;
    QLineEdit *Smtp_qv = nullptr;
    QLineEdit *Email_v = nullptr;
    QLineEdit *Email_D = nullptr;
    QLineEdit *Sujet_qv = nullptr;
    QLineEdit *mot_de_passe = nullptr;
    QLineEdit *user_name = nullptr;
    QPlainTextEdit *Message_qv = nullptr;
    QCheckBox *CheckBox_13 = nullptr;
    QCheckBox *CheckBox_14 = nullptr;
    QCheckBox *CheckBox_16 = nullptr;
    QCheckBox *CheckBox_17 = nullptr;
    QLineEdit *on_equeued = nullptr;
    QCheckBox *compression_1 = nullptr;
    QCheckBox *compression_2 = nullptr;
    QCheckBox *compression_3 = nullptr;
    QLineEdit *mot_passe_zip = nullptr;
    QCheckBox *CheckBox_jour = nullptr;
    QCheckBox *supp_peri = nullptr;
    QCheckBox *CheckBox_15 = nullptr;
    QCheckBox *CheckBox_12 = nullptr;
    QSpinBox *SpinEdit_1 = nullptr;
};

} // namespace Ui
