#pragma once

#include <QDate>
#include <QString>

namespace nor::cashbank {

/// Who posts, in which company and on which day: the current company
/// (`SIRKETKODU` of every row written and condition of every row read), the
/// user's short name (`KULLANICI`) and the day stored as `DEGISTIRMETARIHI`.
struct MoneyContext {
    QString company;
    QString user;
    QDate today = QDate::currentDate();
};

}  // namespace nor::cashbank
