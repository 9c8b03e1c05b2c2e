#pragma once

#include "voucherentry.h"
#include "voucherentrysettings.h"
#include "voucherline.h"

#include <QString>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::ledger {

/// The invoice total split into VAT and net amount, each to the kuruş.
struct QuickAmounts {
    double total = 0.0;  ///< T rounded to the kuruş
    double vat = 0.0;    ///< V = T·r / (100 + r), rounded
    double net = 0.0;    ///< N = T − V, so that N + V = T exactly
};

/// @brief The quick voucher of a sales or purchase invoice made from its
/// grand total in the voucher window: the counter-party's line, the sales
/// or stock line, the VAT line and, when asked, the two lines of its
/// payment in cash or through the bank.
///
/// The total includes the VAT at the fixed rate: V = T·r/(100 + r) and
/// N = T − V, each rounded to the kuruş, so the voucher always balances.
/// Every account must be in the chart; the voucher is written whole in one
/// unit of work or not at all.
class QuickVoucher {
public:
    enum class Kind { Sales, Purchase };
    enum class Payment { None, Cash, Bank };
    static constexpr double kVatRate = 18.0;
    static const QString kTotalCaption;  ///< "Fatura Genel Toplamını Giriniz"
    static const QString kTotalPreset;   ///< "0", proposed in the box

    struct Input {
        Kind kind = Kind::Sales;
        Payment payment = Payment::None;
        QString counterAccount;  ///< the code picked in the account picker
        double total = 0.0;      ///< the grand total typed
        VoucherTopBar top;
    };

    QuickVoucher(Database& db, Transaction& tr, QString company, QString kullanici, VoucherEntrySettings settings);

    [[nodiscard]] static QuickAmounts amounts(double total, double rate = kVatRate);

    /// Writes the voucher; VoucherError when an account is missing or an
    /// amount is not valid. Returns the written voucher.
    PostedVoucher write(const Input& input);

private:
    Database& m_db;
    Transaction& m_tr;
    QString m_company;
    QString m_kullanici;
    VoucherEntrySettings m_settings;
};

}  // namespace nor::ledger
