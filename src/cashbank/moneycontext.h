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
    /// The program folder, whose "log.txt" (when it exists) takes a line for
    /// every deleted row; empty: no line is written.
    QString programFolder;
};

}  // namespace nor::cashbank
