#pragma once

#include "logincontext.h"
#include "recordoutcome.h"
#include "rights.h"
#include "tablerecords.h"

#include <QDate>
#include <QVariantHash>

namespace nor {
class Database;
}

namespace nor::realestate {

/// @brief The agency's hotel bookings (`OTELREZERVASYON`): a customer and a
/// hotel (both account cards), the stay, the price charged and the cost
/// paid per room and night in TL, USD and EURO, the invoice data and the
/// follow-up switches. The list the window opens, a new booking's values,
/// the cards the pickers take into a booking, and the save, the copy and
/// the removal, each with the booking's account rows in one unit of work.
/// Values bound, columns and orders fixed.
class HotelBook {
public:
    static const QString kModule;        ///< "otelrezervasyon"
    static const QString kWaiting;       ///< "BEKLEMEDE"
    static const QString kSaveQuestion;  ///< asked before a save
    static const QString kSaved;         ///< the status text of a save
    static const QString kNoVoucher;     ///< "VOUCHER NO Boş Olamaz"
    static const QString kNoCustomer;    ///< "Müşteri Boş Olamaz"
    static const QString kNoHotel;       ///< "Otel Boş Olamaz"
    static const QString kNoCurrency;    ///< a posting asked for without a currency it can post in
    static const QString kDebitsTwice;   ///< the warning of a save that debits an invoiced customer again
    static const QString kDeleted;       ///< " Kayıt  Silindi "
    static const QString kCopied;        ///< the copy is stored and open for change
    static const QString kNotFound;      ///< the booking is no longer there

    HotelBook(Database& db, shell::LoginContext ctx, shell::Rights rights);

    [[nodiscard]] static const columns::TableRecords& records();
    /// The pick list of a column, in list order; empty: none.
    [[nodiscard]] static QStringList vocabulary(const QString& column);

    /// The company's bookings, newest first.
    [[nodiscard]] columns::ListStatement list() const;
    /// The columns a booking's lists of "Bu … Ait Tüm Rezervasyonlar" share.
    enum class Shared { Customer, Hotel, Group, ProductGroup, Voucher };
    /// The company's bookings whose column holds `value`, by entry date; an
    /// empty value lists none.
    [[nodiscard]] columns::ListStatement sharing(Shared column, const QString& value) const;
    [[nodiscard]] static QString sharedColumn(Shared column);
    [[nodiscard]] qint64 nextKey() const;
    /// A new booking's values under `key`: the voucher number is the key,
    /// one night and one room from today, prices 0, every switch "H".
    [[nodiscard]] columns::RecordValues newBooking(qint64 key, const QDate& today = QDate::currentDate()) const;

    /// The customer's account card (`FIRMALAR` columns by name) into the booking.
    static void takeCustomer(columns::RecordValues& booking, const QVariantHash& card);
    /// The hotel's account card into the booking.
    static void takeHotel(columns::RecordValues& booking, const QVariantHash& card);
    /// The service sold, from the stock card.
    static void takeStock(columns::RecordValues& booking, const QString& code, const QString& name);

    /// The checks (a new booking's voucher number, customer and hotel; a
    /// currency to post in), the totals as the prices make them, the row
    /// and its account rows, in one unit of work. The outcome's notice
    /// warns when an invoiced customer is debited again.
    [[nodiscard]] shell::RecordOutcome save(columns::RecordValues booking, bool isNew,
                                            const QDate& today = QDate::currentDate());
    /// A new booking with every value of booking `key` but its key, stored
    /// with its account rows in one unit of work; the outcome's key is the copy's.
    [[nodiscard]] shell::RecordOutcome copy(qint64 key, const QDate& today = QDate::currentDate());
    /// The booking and its account rows in one unit of work; invoices made
    /// from it stay.
    [[nodiscard]] shell::RecordOutcome remove(qint64 key, const QDate& today = QDate::currentDate());
    /// The booking of that key of the company; key 0 when there is none.
    [[nodiscard]] columns::RecordValues read(qint64 key) const;

private:
    Database& m_db;
    shell::LoginContext m_ctx;
    shell::Rights m_rights;
};

}  // namespace nor::realestate
