#pragma once

#include "logincontext.h"
#include "recordoutcome.h"
#include "rights.h"
#include "tablerecords.h"

#include <QDate>
#include <QStringList>

namespace nor {
class Database;
}

namespace nor::transport {

/// @brief The vehicle register (`ARACLAR`): the company's vehicles, a new
/// vehicle's values, the save with its checks and the driver's account
/// card made with it, and the due-date warnings of the current vehicle.
class VehicleBook {
public:
    static const QString kModule;         ///< "araclar"
    static const QString kNoBodyType;     ///< "Kasa Tipi Boş Olamaz."
    static const QString kPlateUsed;      ///< "Bu  PLAKA ile Kayıtlı ARAC Var"
    static const QString kNoDriverCode;   ///< "Şöför Carı Kodu Boş Olamaz.Lütfen Carı Kod Giriniz"
    static const QString kNoDriverName;   ///< "Şöför Adı Boş Olamaz.Lütfen Ad Giriniz"
    static const QString kInspection;     ///< "Muayene Tarihi Geçmiş"
    static const QString kInsurance;      ///< "Sigorta Tarihi Geçmiş"
    static const QString kComprehensive;  ///< "KaskoTarihi Geçmiş"

    VehicleBook(Database& db, shell::LoginContext ctx, shell::Rights rights);

    [[nodiscard]] static const columns::TableRecords& records();
    [[nodiscard]] static QStringList vocabulary(const QString& column);
    /// The makes a vehicle's make box offers ("AUDİ" … "VOLVO"), without the empty item.
    [[nodiscard]] static const QStringList& makes();

    /// The company's vehicles in key order.
    [[nodiscard]] columns::ListStatement list() const;
    [[nodiscard]] qint64 nextKey() const;
    /// A new vehicle: today, the driver code "Ş" and the key, "GALERİDE", no expenses.
    [[nodiscard]] columns::RecordValues newRecord(qint64 key, const QDate& today = QDate::currentDate()) const;
    /// The checks of a new vehicle (lorries and vans need a body type), the
    /// driver's card when asked for (refused when its code is taken), and
    /// the row, in one unit of work. A plate the company has already is
    /// said in the outcome's notice; the vehicle is saved all the same.
    [[nodiscard]] shell::RecordOutcome save(const columns::RecordValues& vehicle, bool isNew, bool driverCard,
                                            const QDate& today = QDate::currentDate());
    [[nodiscard]] columns::RecordValues read(qint64 key) const;

    /// The captions of the periods of the vehicle that ended (or end within
    /// `daysAhead` days) by `today`; none for a sold vehicle that was not a rental.
    [[nodiscard]] static QStringList dueWarnings(const columns::RecordValues& vehicle, int daysAhead,
                                                 const QDate& today = QDate::currentDate());

private:
    Database& m_db;
    shell::LoginContext m_ctx;
    shell::Rights m_rights;
};

}  // namespace nor::transport
