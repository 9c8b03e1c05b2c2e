#pragma once

#include "contractbook.h"

#include <QString>
#include <QStringList>

namespace nor::contracts {

/// @brief Series contracts: copies of a contract for the other flats of a
/// building, numbered after it ("2024-15-1", "2024-15-2", …). Each copy
/// starts from a new contract's values, takes the source's customer,
/// appliance, rooms, craftsmen and project fields, waits ("01 BEKLEMEDE")
/// with its milestones "H", and is stored without postings: they follow
/// when the copy is opened and saved. All copies are one unit of work.
class ContractSeries {
public:
    static const QString kPostQuestion;   ///< "Seri Sözleşmelerde Cari Hareketine İşlesin mi ? "
    static const QString kCountCaption;   ///< "Sözleşme Sayısını Giriniz"
    static const QString kNumberTooLong;  ///< "… 10 karakteri geçiyor: %1"
    static const QString kNoCount;        ///< "Sözleşme sayısı 1 veya daha büyük bir tam sayı olmalıdır."

    /// The columns a copy takes from its source, as they are.
    [[nodiscard]] static const QStringList& copiedColumns();
    /// The number of the n-th copy.
    [[nodiscard]] static QString number(const QString& source, int n);
    /// The n-th copy's values (key 0); `post` is its account-posting flag.
    [[nodiscard]] static columns::RecordValues copy(const ContractBook& book, const columns::RecordValues& source,
                                                    const QStringList& parameters, int n, bool post,
                                                    const QDateTime& now = QDateTime::currentDateTime());
    /// Checks every number first (its width, free in the company), then
    /// stores the copies; refused as a whole, nothing stored, on any problem.
    /// Needs `YENIKAYIT`.
    [[nodiscard]] static shell::RecordOutcome create(Database& db, const shell::LoginContext& ctx,
                                                     const shell::Rights& rights, const columns::RecordValues& source,
                                                     const QStringList& parameters, int count, bool post,
                                                     const QDateTime& now = QDateTime::currentDateTime());
};

}  // namespace nor::contracts
