#include "app/ui/ProfilePage.h"

#include "activity/ui/BiorhythmChart.h"
#include "common/ui/Card.h"
#include "common/ui/Named.h"
#include "nutrition/ui/NormsList.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace vantelo {

namespace {

QLabel *label(const char *name)
{
    return named(name, new QLabel);
}

QDoubleSpinBox *decimalBox(const char *name, double minimum, double maximum)
{
    auto *box = named(name, new QDoubleSpinBox);
    box->setDecimals(1);
    box->setRange(minimum, maximum);
    return box;
}

// A figure of a person in the colours of the frame: broader shoulders for
// a man, a dress line for a woman.
QPixmap personPicture(bool isMale)
{
    QPixmap pixmap(72, 96);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(isMale ? 0x1f6f5c : 0xf27a5e));
    painter.drawEllipse(QPointF(36, 18), 13, 13);
    QPainterPath body;
    if (isMale) {
        body.addRoundedRect(QRectF(14, 36, 44, 56), 12, 12);
    } else {
        body.moveTo(36, 34);
        body.cubicTo(58, 34, 56, 60, 66, 92);
        body.lineTo(6, 92);
        body.cubicTo(16, 60, 14, 34, 36, 34);
    }
    painter.drawPath(body);
    return pixmap;
}

} // namespace

ProfilePage::ProfilePage(QWidget *parent)
    : QWidget(parent),
      profileName(named("ComboEditName", new QComboBox)),
      bodyMass(decimalBox("SpinBox2", 2, 666)),
      height(named("SpinBox3", new QSpinBox)),
      birthDate(named("DateEdit3", new QDateEdit)),
      activityGroup(named("ComboBox3", new QComboBox)),
      male(named("RadioButton1", new QRadioButton)),
      female(named("RadioButton2", new QRadioButton)),
      pregnancy(named("CheckBox1", new QCheckBox)),
      breastFeeding(named("CheckBox2", new QCheckBox)),
      farNorth(named("CheckBox3", new QCheckBox)),
      computedNorms(named("RadioButton3", new QRadioButton)),
      manualNorms(named("RadioButton4", new QRadioButton)),
      breadUnitNeed(decimalBox("SpinBox9", 0, 100)),
      breadUnitValue(decimalBox("SpinBox10", 0, 100)),
      breadUnitFields(named("Layout12", new QWidget)),
      save(named("Button6", new QPushButton)),
      information(named("Button59", new QPushButton(QStringLiteral("i")))),
      picture(named("Image50", new QLabel)),
      mobileVersion(label("Label28")),
      biorhythms(new BiorhythmChart),
      normModeInformation(named("Button43", new QPushButton(QStringLiteral("i")))),
      openManualNorms(named("Button20", new QPushButton(QStringLiteral("…")))),
      normsList(new NormsList),
      description(named("Memo1", new QPlainTextEdit)),
      refreshNorms(named("Button7", new QPushButton)),
      m_person(new Card),
      m_norms(new Card),
      m_options(new Card)
{
    setObjectName(QStringLiteral("TabItem2"));

    profileName->setEditable(true);
    profileName->setInsertPolicy(QComboBox::NoInsert);
    height->setRange(20, 333);
    birthDate->setCalendarPopup(true);
    information->setFixedWidth(28);

    auto *sexes = new QButtonGroup(this);
    sexes->setObjectName(QStringLiteral("tt"));
    sexes->addButton(male);
    sexes->addButton(female);

    auto *form = new QFormLayout;
    form->addRow(label("Label6"), profileName);
    form->addRow(label("Label2"), bodyMass);
    form->addRow(label("Label3"), height);
    form->addRow(label("Label4"), birthDate);
    form->addRow(label("Label5"), activityGroup);

    auto *sexRow = new QHBoxLayout;
    sexRow->addWidget(male);
    sexRow->addWidget(female);
    sexRow->addStretch(1);
    auto *pictureRow = new QHBoxLayout;
    pictureRow->addLayout(sexRow, 1);
    pictureRow->addWidget(picture);
    pictureRow->addWidget(information, 0, Qt::AlignTop);

    auto *conditions = named("GroupBox1", new QGroupBox);
    auto *conditionsLayout = new QVBoxLayout(conditions);
    conditionsLayout->addWidget(farNorth);
    conditionsLayout->addWidget(breastFeeding);
    conditionsLayout->addWidget(pregnancy);

    auto *normMode = named("GroupBox2", new QGroupBox);
    normModeInformation->setFixedWidth(28);
    openManualNorms->setFixedWidth(36);
    auto *normModeLayout = new QGridLayout(normMode);
    normModeLayout->addWidget(computedNorms, 0, 0);
    normModeLayout->addWidget(normModeInformation, 0, 1, Qt::AlignRight);
    normModeLayout->addWidget(manualNorms, 1, 0);
    normModeLayout->addWidget(openManualNorms, 1, 1, Qt::AlignRight);

    auto *breadUnits = new QFormLayout(breadUnitFields);
    breadUnits->setContentsMargins(0, 0, 0, 0);
    breadUnits->addRow(label("Label27"), breadUnitValue);
    breadUnits->addRow(label("Label25"), breadUnitNeed);

    QBoxLayout *person = m_person->content();
    person->addLayout(form);
    person->addLayout(pictureRow);
    person->addWidget(conditions);
    person->addWidget(normMode);
    person->addWidget(breadUnitFields);
    person->addStretch(1);
    person->addWidget(mobileVersion);
    person->addWidget(save);

    description->setReadOnly(true);
    description->setMaximumHeight(110);
    QBoxLayout *norms = m_norms->content();
    norms->addWidget(normsList, 1);
    norms->addWidget(description);
    norms->addWidget(refreshNorms);

    m_options->content()->addWidget(biorhythms);
    m_options->content()->addStretch(1);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_person, 2);
    layout->addWidget(m_norms, 3);
    layout->addWidget(m_options, 3);
}

void ProfilePage::showSexPicture(bool isMale)
{
    picture->setPixmap(personPicture(isMale));
}

} // namespace vantelo
