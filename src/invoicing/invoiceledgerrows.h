#pragma once

#include "currencytotals.h"
#include "invoiceheader.h"
#include "invoicesettings.h"
#include "postingrow.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace nor::invoicing {

/// The cash box the user chose with the window's cash-box picker.
struct CashBox {
    QString name;  ///< `KASAADI`
    QString code;  ///< `KASAKODU`
};

/// A `BANKA` row of a card or bank payment, the columns named as the table names them.
struct BankRow {
    QString PARABIRIMI;
    QString BANKAKODU;
    QString BANKAADI;
    QString EVRAKNO;
    QDateTime ISLEMTARIHI;
    QString CARIKOD;
    QString CARIUNVAN;
    QString ISLEMTURU;  ///< "Giriş" or "Çıkış"
    QString ISLEMCINSI;
    double GIRIS = 0.0;
    double CIKIS = 0.0;
    QString ACIKLAMA;
    double TUTAR = 0.0;
    QDateTime VADETARIHI;
    QString OZELKOD1;
    QString SATISTEMSILCISI;
};

/// A `KASA` row of an invoice paid in cash.
struct CashRow {
    QString KASAADI;
    QString KASAKODU;
    QString EVRAKNO;
    QString CARIKOD;
    QString CARIUNVAN;
    QString ISLEMCINSI;
    QDateTime ISLEMTARIHI;
    QString MUHASEBEKODU;
    double TUTAR = 0.0;
    QString PARABIRIMI;
    QString ISLEMTURU;  ///< "Gelir" or "Gider"
    double GELIR = 0.0;
    double GIDER = 0.0;
    QString ACIKLAMA;
    QString OZELKOD1;
    QString SATISTEMSILCISI;
};

/// Everything an invoice posts to the account, bank and cash ledgers, in
/// the order it is written: the invoice's own account rows, the bank row
/// with its opposite account row, the cash rows with theirs.
struct InvoiceLedgerRows {
    QList<accounts::PostingRow> invoiceRows;
    std::optional<BankRow> bank;
    std::optional<accounts::PostingRow> bankOpposite;
    QList<CashRow> cash;
    QList<accounts::PostingRow> cashOpposite;
};

/// @brief The account, bank and cash rows of a posted invoice, built from
/// its stored header and its per-currency totals (in key order) as the
/// posting writes them.
///
/// An outgoing invoice debits the account, an incoming one credits it; a
/// paid invoice gets an opposite account row of the same amount, so that
/// the account nets to zero for it. With "11-dövizli cari hareket atma" "1"
/// the rows follow the per-currency totals; the header's rates are the
/// posting rates. Amounts compare in whole kuruş.
[[nodiscard]] InvoiceLedgerRows ledgerRows(const InvoiceHeader& header, const QList<CurrencyTotals>& totals,
                                           const InvoiceSettings& settings, const std::optional<CashBox>& cashBox);

}  // namespace nor::invoicing
