#pragma once

#include "rowcolumns.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::portfolio {

/// @brief The cheque or note another document writes into the portfolio (a
/// payment plan's instalment settled by paper), linked to that document by
/// its kind and key.
struct LinkedPaper {
    QString parabirimi;
    QString giriscarikodu;
    QString giriscariunvan;
    QString odemedurumu;
    QString borclusu;
    QString aciklama;
    QString tur;  ///< the cheque's or note's kind
    QString linkEvrakturu;
    QString linkEvrakno;
    QString sube;
    QString banka;
    QString hesapno;
    QString cekno;
    QString kendiciro = QStringLiteral("Kendi");
    QString senetsayisi;
    double vadelitutar = 0.0;
    double girisdovizkuru = 1.0;
    /// The day's rates and the paper's values at them: a USD or EURO paper
    /// carries its rate and TL value (the caller takes them; never 1).
    std::optional<double> usdkuru, eurokuru, tltutari, dolartutari, eurotutari;
    QDateTime islemtarihi;
    QDateTime tarihi;
};

/// @brief The writes of the cheque and note tables (`CEKLER`, `SENETLER`)
/// that other modules ask for: the papers their documents carry, a bank
/// code renamed, a note collected. Each runs on the caller's transaction,
/// inside the caller's unit of work.
class PaperBook {
public:
    PaperBook(Database& db, Transaction& tr);

    /// Writes the paper under a new key: a cheque into `CEKLER`, a note into
    /// `SENETLER`; returns the key.
    qint64 insertLinked(const QString& company, bool cheque, const LinkedPaper& paper);
    /// Deletes the company's cheques and notes linked to the document.
    void removeLinked(const QString& company, const QString& linkKind, const QString& linkKey);
    /// The cheques and notes handed to a bank follow its code's change.
    void renameBankCode(const QString& company, const QString& oldCode, const QString& newCode);
    /// A note still in the portfolio ("PORTFÖY") marked collected ("TAHSİL")
    /// by a cash entry ("KASADAN"); 0 when it is no longer in the portfolio.
    qint64 collectFromPortfolio(const QString& company, const QVariant& noteKey, const QDateTime& day,
                                const QString& user);
    /// The note marked collected ("TAHSİL") with its exit day.
    void markCollected(const QString& company, qint64 noteKey, const QDateTime& day);

    /// The text widths of the linked cheque's and note's columns, in that order.
    [[nodiscard]] static QList<columns::ColumnList> linkedColumnWidths();

private:
    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::portfolio
