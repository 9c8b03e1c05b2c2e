#pragma once

#include "logincontext.h"
#include "recordoutcome.h"
#include "rights.h"
#include "tablerecords.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::personnel {

/// @brief The job applications (`INSANKAYNAKLARI`) of the current company:
/// the list, a new application's number and date, the save with its checks,
/// the removal and "Secilenleri Getir".
class Applicants {
public:
    Applicants(Database& db, Transaction& tr, shell::LoginContext login, shell::Rights rights,
               QDate today = QDate::currentDate());

    static const QString kNotesKind;      ///< "İK"
    static const QString kPicturePrefix;  ///< "Ekbil": "RESIMLER/Ekbil" + key + ".jpg"

    /// The list the province box offers.
    [[nodiscard]] static const QStringList& provinces();
    /// "YAPTI", "TECİLLİ", "MUAF": the column keeps the first letter.
    [[nodiscard]] static const QStringList& militaryStates();

    [[nodiscard]] columns::ListStatement list() const;
    /// The company's applications of these keys, by key ("Secilenleri Getir").
    [[nodiscard]] columns::ListStatement selected(const QList<qint64>& keys) const;

    /// A new application: its key from the generator, that key as its
    /// number, today as its date, the company.
    shell::RecordOutcome newRow(columns::RecordValues& row);
    /// Writes an application; a new one needs its name.
    shell::RecordOutcome save(const columns::RecordValues& row, bool isNew);
    shell::RecordOutcome remove(qint64 key);

private:
    Database& m_db;
    Transaction& m_tr;
    shell::LoginContext m_login;
    shell::Rights m_rights;
    QDate m_today;
};

}  // namespace nor::personnel
