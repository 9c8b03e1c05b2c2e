#pragma once

#include "ledgercriteria.h"
#include "rights.h"
#include "voucherwriter.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace nor {
class Database;
class Messages;
class Transaction;
}  // namespace nor

namespace nor::ledger {

/// @brief The maintenance commands of the ledger reports window over the
/// voucher lines (`GMUHASEBE1`) of one company: period lock and unlock,
/// deletes, repairs and renumbering.
///
/// Every command needs the `EKISLEMYAP` right of the ledger ("gmuhasebe1"),
/// asks its question, and runs as one unit of work that commits at its end.
/// The period commands act on the listed lines, as their captions say; the
/// renumbering keeps the lines of one voucher under one number.
class LedgerMaintenance {
public:
    static const QString kRefused;  ///< the refusal naming the right
    /// The questions of the renumberings from a start, with the start they propose.
    static const QString kJournalStart;  ///< "İlk Yevmiye No", "1" proposed
    static const QString kVoucherStart;  ///< "Fiş No Başlangıcı", "0" proposed (the first line gets 1)

    LedgerMaintenance(Database& db, Transaction& tr, Messages& messages, QString company, shell::Rights rights);

    /// "Listeledeki Kayıtları Dönem Kapama İşlemi Yap": the listed lines, empty locks included.
    bool lockPeriod(const LedgerCondition& listed);
    /// "Listeledeki Kayıtların Düzenlemesine İznini Ac".
    bool unlockPeriod(const LedgerCondition& listed);
    /// "Hesap Kodu ve Adı Boş Olan Kaytları Sil" (the company's lines).
    bool deleteEmptyLines();
    /// "Fiş Noya Ait Kayıtları Komple  Sil": every line of a journal number.
    bool deleteJournal(const QString& yevmiyeno);
    /// "Tek Kaydı Sil (Üzerinde Bulunulan)".
    bool deleteLine(qint64 kayitno);
    /// "Kusurat Düzenle": amounts rounded to the kuruş.
    bool roundAmounts();
    /// "Yeniden Yevmiye No Ver": the listed vouchers (in list order) numbered from a start, plain.
    bool renumberJournals(const QList<qint64>& listedKeys, const QString& start);
    /// "Fiş Numaraları Yeniden Ver": the listed lines' voucher numbers from a start + 1, plain.
    bool renumberVoucherNumbers(const QList<qint64>& listedKeys, const QString& start);
    /// "Yeniden Yevmiye No (Uzun) Ver": every journal number of the company by date, ten digits.
    bool renumberJournalsLong();
    /// "Fiş Numaraları  (Uzun) Yeniden Ver".
    bool renumberVoucherNumbersLong();
    /// "Fiş Tarihi ve Evrak Kayıt No ya Göre Yeniden Yevmiye No Ver": one
    /// number per source document (kind and record number) by date; typed
    /// vouchers keep theirs as one number each.
    bool renumberJournalsByDocument();
    /// "Boş Ana Hesap Kodlarını Otomatik Doldur".
    bool fillMainAccounts();
    /// "Borc Alacak Tutarı Boş Olanları 0 Yap".
    bool zeroEmptyAmounts();
    /// "Fiş=Yevmiye No  Aynı Olsun" (fisno takes yevmiyeno) and the other way round.
    bool voucherNumbersFromJournals();
    bool journalsFromVoucherNumbers();

private:
    bool allowed();
    bool ask(const QString& question);
    VoucherWriter writer();
    /// Writes through the voucher writer (one unit of work), then tells `done`.
    bool run(const std::function<void(VoucherWriter&)>& write, const QString& done);
    /// Numbers the listed lines (in list order) from `first` in `column`, one number per old number.
    void renumberListed(VoucherWriter::NumberColumn column, const QList<qint64>& listedKeys, qint64 first);
    /// The ten-digit renumbering of a column by date: one number per old
    /// number, or per source document (kind and record number) with the
    /// typed vouchers by their old number.
    bool renumberLong(VoucherWriter::NumberColumn column, bool byDocument);

    Database& m_db;
    Transaction& m_tr;
    Messages& m_messages;
    QString m_company;
    shell::Rights m_rights;
};

}  // namespace nor::ledger
