#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::shell {

/// @brief The one note row (`ACIKLAMALAR`) a module keeps on a document of
/// another one: the delivery-note numbers or the plates an invoice was made
/// of. It is found by the document's key, its kind word (`EVRAKTURU`) and the
/// keeping module's marker in `KULLANICI`; the first such row by key is the
/// row. Every call runs on the caller's transaction, inside its unit of work.
class DocumentNoteRow {
public:
    struct Row {
        qint64 kayitno = 0;
        QString aciklama1;
        QString aciklama2;
    };

    DocumentNoteRow(Database& db, Transaction& tr, qint64 evrakkayitno, QString evrakturu, QString marker);

    /// The row, when the document has one.
    [[nodiscard]] std::optional<Row> find();
    /// Writes a new row with the texts and the date (`TARIH1`); a second text
    /// left none is not written. Returns the new key.
    qint64 insert(const QString& aciklama1, const std::optional<QString>& aciklama2, const QVariant& tarih1);
    /// Rewrites the row's first text, and its second text and date when given.
    void update(qint64 kayitno, const QString& aciklama1, const std::optional<QString>& aciklama2 = std::nullopt,
                const std::optional<QVariant>& tarih1 = std::nullopt);
    /// Deletes the document's rows of the marker; returns how many went.
    qint64 remove();

private:
    Database& m_db;
    Transaction& m_tr;
    qint64 m_key;
    QString m_kind;
    QString m_marker;
};

}  // namespace nor::shell
