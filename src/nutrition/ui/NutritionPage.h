#pragma once

#include <QDate>
#include <QWidget>

class QDateEdit;
class QTabWidget;
class QTimeEdit;

namespace vantelo {

class AppContext;
class Card;

// The nutrition tab (TabItem1): the catalogue with its search on the left,
// the chosen product's composition chart and the entry inputs on the right,
// and below them the day's diary, the menus and the recipe cards.
class NutritionPage : public QWidget {
    Q_OBJECT

public:
    NutritionPage(AppContext &context, QWidget *parent = nullptr);

    Card *catalogueArea() const { return m_catalogue; }
    Card *compositionArea() const { return m_composition; }
    QTabWidget *subTabs() const { return m_subTabs; }
    QDateEdit *diaryDate() const { return m_date; }
    QTimeEdit *entryTime() const { return m_time; }

    // Start-up: the diary date and the entry time become the current moment.
    void setDiaryMoment(const QDateTime &moment);

Q_SIGNALS:
    // The user chose another diary day (after start-up only).
    void diaryDateChanged(QDate date);

private:
    AppContext &m_context;
    Card *m_catalogue;
    Card *m_composition;
    QTabWidget *m_subTabs;
    QDateEdit *m_date;
    QTimeEdit *m_time;
};

} // namespace vantelo
