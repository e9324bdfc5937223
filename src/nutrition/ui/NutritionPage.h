#pragma once

#include <QDate>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTimeEdit;
class QTimer;

namespace vantelo {

class AppContext;
class Card;
class CompositionChartView;

// The nutrition tab (TabItem1): the catalogue with its search on the left,
// the chosen product's composition chart and the entry inputs on the right,
// and below them the day's diary, the menus and the recipe cards.
class NutritionPage : public QWidget {
    Q_OBJECT

public:
    NutritionPage(AppContext &context, QWidget *parent = nullptr);

    Card *catalogueArea() const { return m_catalogue; }
    Card *compositionArea() const { return m_composition; }
    Card *diaryArea() const { return m_diary; }
    Card *menusArea() const { return m_menus; }
    Card *recipesArea() const { return m_recipes; }
    QTabWidget *subTabs() const { return m_subTabs; }
    QDateEdit *diaryDate() const { return m_date; }
    QTimeEdit *entryTime() const { return m_time; }

    // Start-up: the diary date and the entry time become the current moment.
    void setDiaryMoment(const QDateTime &moment);

    // The catalogue.
    QComboBox *level1; // ComboBox1
    QComboBox *level2; // ComboBox2
    QLineEdit *search; // Editproductname
    QTimer *searchTimer; // TimerSeekProduct
    QPushButton *water; // Button14
    QPushButton *newDish; // Button18
    QPushButton *dishFromProduct; // Button17
    QPushButton *deleteDish; // Button19
    QPushButton *showFavourites; // Button13
    QPushButton *addFavourite; // Button15
    QPushButton *removeFavourite; // Button16
    QPushButton *openMeasures; // Button44
    QListWidget *products; // ListBox1
    // The composition of a portion.
    CompositionChartView *chart; // Chart1
    QPushButton *pieMode; // Button5
    QPushButton *mainNormsMode; // Button4
    QPushButton *allNormsMode; // Button3
    QSpinBox *portionMass; // SpinBoxProduct
    QPushButton *addEntry; // Button2: adds the portion to the diary, or saves an edit
    QPushButton *addToMenu; // Button28: in Button2's place while the menu page is shown
    QPushButton *addToRecipe; // Button76: in Button2's place while the recipe page is shown
    // The day's totals above the diary grid, captioned Label8 to Label11.
    QLabel *dayProtein;
    QLabel *dayFat;
    QLabel *dayCarbohydrate;
    QLabel *dayEnergy;
    // The day's bread units against the daily allowance (ProgressBar6,
    // captioned Label31); shown with the bread-unit option.
    QLabel *dayBreadUnitsCaption;
    QProgressBar *dayBreadUnits;

Q_SIGNALS:
    // The user chose another diary day (after start-up only).
    void diaryDateChanged(QDate date);
    // A key was released in the search box.
    void searchKeyReleased();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AppContext &m_context;
    Card *m_catalogue;
    Card *m_composition;
    Card *m_diary;
    Card *m_menus;
    Card *m_recipes;
    QTabWidget *m_subTabs;
    QDateEdit *m_date;
    QTimeEdit *m_time;
};

} // namespace vantelo
