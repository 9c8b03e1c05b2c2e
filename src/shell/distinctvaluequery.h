#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariantHash>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::shell {

/// What a caller asks the distinct-value picker for, set before kayitsec.
struct DistinctValueRequest {
    QString tablo;         ///< table as the caller writes it ("SIPARIS", "stok", "ACIKLAMALAR", …)
    QString alan;          ///< column whose values are listed and returned
    QString filtrealan1;   ///< first equality filter's column
    QString filtredeger1;  ///< … and value; no condition while empty
    QString filtrealan2;
    QString filtredeger2;
    QString benzer;  ///< substring the listed column must contain; none while empty
    QString mod;     ///< special list: "Kasa1", "hakedis1", "isemri"; empty for the normal list

    /// What closing the picker forgets: the substring, both filter values and
    /// the special list. Table, column and filter columns stay.
    void clearAfterUse();
};

/// One statement of the picker and how its list is shown.
struct DistinctValueStatement {
    QString sql;
    QVariantHash params;
    QString caption;            ///< dialog caption; empty keeps the current one
    int width = 0, height = 0;  ///< dialog size; 0 keeps the current one
    bool hideCount = false;     ///< the ADET column stays hidden
    QString firstColumnTitle;   ///< heading of the first column; empty keeps the field name
};

/// Builds the distinct-value picker's statements: the values entered in one
/// column of one table with their use counts, the type-ahead search, the
/// unfiltered and all-companies lists, and the three special lists.
///
/// The caller names the table and the columns; they reach the statement
/// text only after they were found in the database's own metadata
/// (RDB$RELATION_FIELDS), in the form stored there. Every value is bound.
class DistinctValueQuery {
public:
    DistinctValueQuery(Database& db, Transaction& tr, QString companyCode);

    enum class Kind {
        Normal,       ///< with the company, the filters and the substring
        AllEntered,   ///< "Tüm Girilmişleri Göster": the company only
        AllCompanies  ///< "Tüm Şirketlerdeki  Kayıtları Göster": no condition
    };

    /// The list for the request, or nothing with `error` set when the table
    /// or a column is unknown, or when a filter value is no number for a
    /// number column ("Geçerli bir sayı giriniz") or no day for a date column
    /// ("Geçerli bir tarih giriniz"). Requests without table or column give
    /// nothing and no error.
    std::optional<DistinctValueStatement> list(const DistinctValueRequest& request, Kind kind, QString* error);
    /// The special list of request.mod; nothing when mod names none.
    std::optional<DistinctValueStatement> specialList(const DistinctValueRequest& request, QString* error);
    /// Values of the column that begin with the typed text, upper-cased the
    /// Turkish way, in the current company; the filters are dropped. Nothing
    /// when the text, table or column is empty. A number or date column is
    /// searched for the number or day typed; a text that is neither gives
    /// nothing with `error` "Geçerli bir sayı giriniz" / "… tarih giriniz".
    std::optional<DistinctValueStatement> search(const DistinctValueRequest& request, const QString& typed,
                                                 QString* error);

    /// The column as the metadata names it when the table has it, else empty.
    [[nodiscard]] QString knownColumn(const QString& table, const QString& column);
    /// The table as the metadata names it when it exists, else empty.
    [[nodiscard]] QString knownTable(const QString& table);

    /// Tables whose rows belong to no company (the caller's spelling, exactly).
    [[nodiscard]] static bool isCompanyFree(const QString& table);
    /// The message for an unknown table or column.
    [[nodiscard]] static QString unknownMessage(const QString& table, const QString& column);

private:
    /// What a column holds, by the metadata's field type.
    enum class ColumnKind { Text, Number, Date, Other };

    const QSet<QString>& columnsOf(const QString& table);
    [[nodiscard]] ColumnKind kindOf(const QString& table, const QString& column);
    bool resolve(const QString& table, const QString& column, QString* tableOut, QString* columnOut, QString* error);
    bool companyCondition(const QString& callerTable, const QString& table);

    Database& m_db;
    Transaction& m_tr;
    QString m_company;
    QHash<QString, QSet<QString>> m_columns;
    QHash<QString, ColumnKind> m_kinds;  // by "TABLE.COLUMN"
};

}  // namespace nor::shell
