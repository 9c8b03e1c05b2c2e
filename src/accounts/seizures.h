#pragma once

#include "logincontext.h"
#include "pickerdefinition.h"
#include "recordoutcome.h"
#include "tablerecords.h"

#include <QDate>
#include <QString>

namespace nor {
class Database;
}

namespace nor::accounts {

/// @brief The seizure register (`HACIZTAKIP`) of the current company: the
/// enforcement files run against debtor accounts. The list, a new
/// seizure's values, the checks of a new one, the save and the delete, each
/// committed at its end. Seizures post nothing to the ledger. Values bound,
/// columns from the fixed list.
class Seizures {
public:
    static const QString kNoFileNumber;    ///< "Dosya No Boş Olamaz"
    static const QString kNoDebtor;        ///< "Borclu Cari Kodu Boş Olamaz"
    static const QString kNoDate;          ///< "Kayıt Tarih Boş Olamaz"
    static const QString kNoDocument;      ///< "H.Evrak No Boş Olamaz"
    static const QString kDeleteQuestion;  ///< asked before a seizure is deleted

    Seizures(Database& db, shell::LoginContext ctx);

    /// Every column the window reads and writes, with the grid's headings.
    [[nodiscard]] static const columns::TableRecords& records();
    /// The grid's columns, in order.
    [[nodiscard]] static const QStringList& gridColumns();
    /// A grid column's heading ("K.NO", "B.KODU", …).
    [[nodiscard]] static QString gridCaption(const QString& column);
    /// The company's seizures by key.
    [[nodiscard]] columns::ListStatement list() const;
    /// A new seizure: recorded today, nothing owed or paid yet.
    [[nodiscard]] columns::RecordValues newSeizure(const QDate& today = QDate::currentDate()) const;
    /// Writes the row (key 0: a new one, numbered here). A new one needs its
    /// file number, debtor code, date and document number, checked in that
    /// order; a changed one is written as it stands.
    [[nodiscard]] shell::RecordOutcome save(columns::RecordValues row);
    [[nodiscard]] shell::RecordOutcome remove(qint64 key);

    /// "HACİZ TAKIP ARAMA": the company's seizures by key; searched on the
    /// listed columns, as typed ("İçindeki Kelimeyi Ara": anywhere).
    [[nodiscard]] static shell::PickerDefinition pickerDefinition();

private:
    Database& m_db;
    shell::LoginContext m_ctx;
};

}  // namespace nor::accounts
