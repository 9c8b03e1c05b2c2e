#pragma once

#include "invoicedocument.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::invoicing {

/// What an average due-date computation shows: the average number of days
/// ("#,###.00") and the due date it gives; "0" for both when the invoice's
/// line total is zero.
struct DueDateAverage {
    QString gunSayisi = QStringLiteral("0");
    QString ortalamaVade = QStringLiteral("0");
    std::optional<double> days;  ///< none when the line total is zero
};

/// @brief The average due dates of an invoice (`vadehesapla0`, `2`, `3`):
/// the line due dates weighted by the line totals, for the sales side
/// (`VADETARIHI`) and the purchase side (`ALIMVADETARIHI`).
///
/// The weights pass through the scratch table `VADE` under a key of this
/// computation alone (`CARI_NO` "100-" or "200-" + a value of `AUTOINCVADE`),
/// so two users saving at once never read or remove each other's rows; the
/// computation removes its own rows when it ends. Runs inside the caller's
/// unit of work.
class DueDateComputation {
public:
    enum class Side { Sales, Purchase };

    /// Takes the computation's key and the line total: Σ `TOPLAMTUTAR` of
    /// the lines, rounded to a whole number (a total under 0.5 counts as zero).
    DueDateComputation(Database& db, Transaction& tr, QDate today, const QList<InvoiceLine>& lines);
    DueDateComputation(const DueDateComputation&) = delete;
    DueDateComputation& operator=(const DueDateComputation&) = delete;

    /// One weight row of a line: days from today to its due date of that
    /// side (fraction kept) × the line total.
    void addLine(Side side, const InvoiceLine& line);
    /// The average of one side, stored into the header: the sales side sets
    /// `VADETARIHI` (left as it is when the line total is zero), the purchase
    /// side `ALIMVADETARIHI` (today when the line total is zero); both set
    /// `VADEGUNFARKI` = `VADETARIHI` − `ALIMVADETARIHI` in days.
    DueDateAverage finish(Side side, InvoiceHeader& header);
    /// Removes the computation's rows. Left by an exception, the caller's
    /// unit of work rolls them back with everything else.
    void end();

    [[nodiscard]] double lineTotal() const { return m_lineTotal; }

private:
    [[nodiscard]] QString key(Side side) const;

    Database& m_db;
    Transaction& m_tr;
    QDate m_today;
    qint64 m_key = 0;
    double m_lineTotal = 0.0;
    bool m_ended = false;
};

/// "Vade Tarihi Oluştur": a due date := today + the whole number of days
/// typed. An empty answer is refused with "Gün Sayısı Boş Olamaz", a text
/// that is not a whole number likewise; returns the refusal, none when the
/// date was set.
[[nodiscard]] std::optional<QString> dueDateFromDays(QDateTime& due, const QString& days, const QDate& today);
/// dueDateFromDays on a line's `VADETARIHI`.
[[nodiscard]] std::optional<QString> vadeTarihiOlustur(InvoiceLine& line, const QString& days, const QDate& today);

/// The bank an instalment split is paid through, from the bank picker.
struct InstalmentBank {
    QString BANKAKODU;
    QString BANKAADI;
    QString HESAPNO;
    QString SUBEADI;
};

/// @brief The instalment split (`taksitlendirme`): the invoice total in `n`
/// monthly payment-plan rows (`ODEMEPLANI`).
class InvoiceInstalments {
public:
    InvoiceInstalments(Database& db, Transaction& tr, InvoiceContext context);

    /// True when the invoice already has a plan for its account.
    [[nodiscard]] bool hasPlan(const InvoiceHeader& header);
    /// Writes `n` rows of `GENELTOPLAM` / n (not rounded), due one, two, …
    /// months after the invoice's due date, numbered "n-1" … "n-n", in one
    /// unit of work. Refused (returned text, nothing written) when a plan
    /// exists; n below 1 writes nothing and returns none. `currency` is
    /// window parameter 98.
    std::optional<QString> taksitlendirme(const InvoiceHeader& header, int n, const InstalmentBank& bank,
                                          const QString& currency);

    static const QString kPlanExists;
    static const QString kDone;

private:
    Database& m_db;
    Transaction& m_tr;
    InvoiceContext m_context;
};

}  // namespace nor::invoicing
