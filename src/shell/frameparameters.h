#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace nor {
class Database;
class Messages;
class Transaction;
}  // namespace nor

namespace nor::shell {

/// One row a window seeds into FORMPAREMETRELERI.
struct ParameterDef {
    QString label;         ///< without the position prefix
    QString defaultValue;  ///< PARAMETREDEGERI (cut to 20 characters)
    QString hint;          ///< ACIKLAMA (cut to 50 characters)
};

/// A window's behaviour switches: the rows of FORMPAREMETRELERI under its
/// window key, read by position.
class WindowParameters {
public:
    WindowParameters(Database& db, Transaction& tr);

    /// The window's values by position (index 0 is position 1), exactly
    /// `count` of them; missing rows give empty values. Positions listed in
    /// `longPositions` (1-based) are read from ACIKLAMA. With `companyFirst`
    /// the company's rows are read and, when it has none, the "SISTEM" rows.
    [[nodiscard]] QStringList load(const QString& windowKey, int count, const QSet<int>& longPositions = {},
                                   const QString& companyFirst = {});
    /// Whether the window has any stored row, for `companyFirst` or "SISTEM".
    [[nodiscard]] bool hasRows(const QString& windowKey, const QString& companyFirst = {});

    /// "Ekran Parametrelerini Yükle": rewrites the window's "SISTEM" rows with
    /// the defaults, after a question when rows exist. Returns true when
    /// seeded. One unit of work: the old rows go only when the new ones are in.
    bool seed(const QString& windowKey, const QList<ParameterDef>& defs, Messages& messages);

    /// One stored row as the parameter editor writes it, each value as its caller stores it.
    struct StoredRow {
        QVariant formadi;          ///< FORMADI
        QVariant parametreadi;     ///< PARAMETREADI
        QVariant parametredegeri;  ///< PARAMETREDEGERI
        QVariant sirketkodu;       ///< SIRKETKODU
        QVariant aciklama;         ///< ACIKLAMA
    };
    /// Writes a row with a new key from `AUTOINCFORMPARAMETRELERI`; returns the key.
    qint64 addRow(const StoredRow& row);
    /// Rewrites every column of the row with this key.
    void changeRow(qint64 kayitno, const StoredRow& row);
    /// Deletes the row with this key.
    void removeRow(qint64 kayitno);

    /// "02-Kdv Oranı": two-digit position (three when beyond 99), hyphen, label, cut to 30.
    [[nodiscard]] static QString parameterName(int position, const QString& label);

    static const QString kAlreadyLoadedQuestion;
    static const QString kLoadedMessage;

private:
    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::shell
